# Shared build helpers.

# Our own code builds with every warning as an error.
function(brevant_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# GCC 12 (mostly at -O3) takes some of libstdc++'s string concatenations and inserts for overlapping
# copies (-Wrestrict, a false positive of that compiler). In the files where it does, and only
# there, it stays a warning. Files are named from the source root; call once every target exists.
function(brevant_gcc12_restrict_false_positives)
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13))
    return()
  endif()
  # The folders whose CMakeLists.txt create the targets that compile these files.
  set(dirs ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR}/host ${CMAKE_SOURCE_DIR}/tests)
  if(BREVANT_BENCH)
    list(APPEND dirs ${CMAKE_SOURCE_DIR}/bench)
  endif()
  foreach(file ${ARGN})
    if(EXISTS ${CMAKE_SOURCE_DIR}/${file})
      set_property(SOURCE ${CMAKE_SOURCE_DIR}/${file} DIRECTORY ${dirs}
                   APPEND PROPERTY COMPILE_OPTIONS -Wno-error=restrict)
    endif()
  endforeach()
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

# The compile settings every test target shares; the precompiled header is valid only for
# targets that compile alike.
function(brevant_test_settings target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock veska_platform veska_hostapi Threads::Threads)
  brevant_warnings(${target})
  # GCC 12 inlines libstdc++'s string copies differently under the precompiled header and
  # then reports bounds it cannot know (known false positives); in test code they stay warnings.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=restrict)
  endif()
endfunction()

# GoogleTest and GoogleMock are most of what a test file parses: they are parsed once, into one
# precompiled header that every test target reuses (one per target would cost over 2 GB of disk
# in a build with debug information).
function(brevant_test_pch out)
  if(NOT TARGET test_pch)
    set(src ${CMAKE_BINARY_DIR}/test_pch.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Owner of the tests' shared precompiled header.\nint main() { return 0; }\n")
    endif()
    # An executable, as the tests are: the header must be compiled with their code-model flags.
    add_executable(test_pch ${src})
    brevant_test_settings(test_pch)
    target_precompile_headers(test_pch PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  set(${out} test_pch PARENT_SCOPE)
endfunction()

# A test executable from the sources of tests/<dir>, registered with CTest.
function(brevant_test dir)
  brevant_sources(srcs tests/${dir})
  if(srcs)
    add_executable(test_${dir} ${srcs})
    brevant_test_settings(test_${dir})
    target_link_libraries(test_${dir} PRIVATE GTest::gtest_main)
    brevant_test_pch(pch)
    target_precompile_headers(test_${dir} REUSE_FROM ${pch})
    # The larger folders run as several CTest entries, each a share of their tests (GoogleTest's
    # sharding), so that they spread over the cores and no entry nears the time limit.
    set(env "BREVANT_SOURCE_DIR=${CMAKE_SOURCE_DIR};BREVANT_BINARY_DIR=${CMAKE_BINARY_DIR}")
    list(FIND BREVANT_SHARDED_TESTS ${dir} sharded)
    if(sharded EQUAL -1)
      add_test(NAME ${dir} COMMAND test_${dir} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${dir} PROPERTIES ENVIRONMENT "${env}")
    else()
      set(shards 4)
      math(EXPR last "${shards} - 1")
      foreach(i RANGE ${last})
        add_test(NAME ${dir}.${i} COMMAND test_${dir} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(${dir}.${i} PROPERTIES
          ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
      endforeach()
    endif()
  endif()
endfunction()
