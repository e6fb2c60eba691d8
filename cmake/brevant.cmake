# Shared build helpers.

# Our own code builds with every warning as an error.
function(brevant_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  # GCC 12 at -O3 reports string concatenations of libstdc++ as overlapping
  # copies (a known false positive); keep it a warning there.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict)
  endif()
endfunction()

# Sources of a folder (recursively), empty when it has none yet.
function(brevant_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# One OBJECT library per system folder: obj_<folder>. Nothing is created for an empty folder.
function(brevant_folder folder)
  brevant_sources(srcs ${folder})
  if(srcs)
    add_library(obj_${folder} OBJECT ${srcs})
    target_include_directories(obj_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(obj_${folder} PUBLIC veska_platform veska_hostapi)
    target_compile_options(obj_${folder} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
    brevant_warnings(obj_${folder})
    set_property(GLOBAL APPEND PROPERTY BREVANT_FOLDERS ${folder})
  endif()
endfunction()

# Adds the objects of the named system folders (those that exist) to a target.
function(brevant_link_folders target)
  foreach(folder ${ARGN})
    if(TARGET obj_${folder})
      target_sources(${target} PRIVATE $<TARGET_OBJECTS:obj_${folder}>)
      target_link_libraries(${target} PRIVATE veska_platform veska_hostapi)
    endif()
  endforeach()
endfunction()

# A test executable from the sources of tests/<dir>, registered with CTest.
function(brevant_test dir)
  brevant_sources(srcs tests/${dir})
  if(srcs)
    add_executable(test_${dir} ${srcs})
    target_include_directories(test_${dir} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(test_${dir} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock veska_platform veska_hostapi Threads::Threads)
    brevant_warnings(test_${dir})
    # GoogleTest and GoogleMock are most of what a test file parses: parse them once per target.
    target_precompile_headers(test_${dir} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
    # GCC 12 inlines libstdc++'s string copies differently under the precompiled header and
    # then reports bounds it cannot know (known false positives); in test code they stay warnings.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(test_${dir} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow)
    endif()
    add_test(NAME ${dir} COMMAND test_${dir} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${dir} PROPERTIES ENVIRONMENT "BREVANT_SOURCE_DIR=${CMAKE_SOURCE_DIR};BREVANT_BINARY_DIR=${CMAKE_BINARY_DIR}")
  endif()
endfunction()
