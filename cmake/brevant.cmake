# Shared build helpers.

# Our own code builds with every warning as an error, in every build type. GCC's flow analysis at
# -O2/-O3 reports overlaps, uninitialised reads and out-of-bounds accesses inside libstdc++'s
# inlined string and vector code that no path of ours reaches (-Wrestrict, -Wmaybe-uninitialized,
# -Warray-bounds, -Wstringop-overflow: known false positives of GCC 12 and 13): these four stay
# warnings, for the whole project, here and nowhere else.
function(brevant_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=maybe-uninitialized
                                             -Wno-error=array-bounds -Wno-error=stringop-overflow)
  endif()
endfunction()

# Unity builds (batches of sources compiled as one) for the larger targets, the tests' and the
# system's: a header is parsed once per batch instead of once per file. In a batch every source
# is an included file, so GCC's warning about a type of an unnamed namespace used in an
# "included" file (-Wsubobject-linkage: a test's fixture) says nothing there.
function(brevant_unity target)
  if(BREVANT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${BREVANT_UNITY_BATCH})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
  endif()
endfunction()

# Sources of a folder (recursively), empty when it has none yet.
function(brevant_sources out dir)
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  set(${out} ${srcs} PARENT_SCOPE)
endfunction()

# The system's folders share one precompiled header of the standard library and the platform
# headers most of their units include: the folders' libraries compile alike, so the first one
# owns it and the others reuse it.
set(BREVANT_SYSTEM_PCH_HEADERS
    <algorithm> <array> <cmath> <cstdint> <functional> <memory> <string> <string_view> <vector>
    ${CMAKE_SOURCE_DIR}/platform/core/SysUtils.h ${CMAKE_SOURCE_DIR}/platform/core/Exceptions.h
    ${CMAKE_SOURCE_DIR}/platform/core/DateTime.h ${CMAKE_SOURCE_DIR}/platform/core/Currency.h
    ${CMAKE_SOURCE_DIR}/platform/db/Query.h ${CMAKE_SOURCE_DIR}/platform/db/DataSource.h
    ${CMAKE_SOURCE_DIR}/platform/ui/Application.h ${CMAKE_SOURCE_DIR}/platform/ui/Dialogs.h
    ${CMAKE_SOURCE_DIR}/platform/ui/StdCtrls.h ${CMAKE_SOURCE_DIR}/platform/ui/DBCtrls.h
    ${CMAKE_SOURCE_DIR}/platform/ui/DBGrids.h ${CMAKE_SOURCE_DIR}/platform/ui/Buttons.h
    ${CMAKE_SOURCE_DIR}/platform/ui/Menus.h ${CMAKE_SOURCE_DIR}/platform/ui/Keys.h)

function(brevant_system_pch target)
  if(BREVANT_SYSTEM_PCH)
    get_property(owner GLOBAL PROPERTY BREVANT_SYSTEM_PCH_OWNER)
    if(owner)
      target_precompile_headers(${target} REUSE_FROM ${owner})
    else()
      target_precompile_headers(${target} PRIVATE ${BREVANT_SYSTEM_PCH_HEADERS})
      set_property(GLOBAL PROPERTY BREVANT_SYSTEM_PCH_OWNER ${target})
    endif()
  endif()
endfunction()

# One OBJECT library per system folder: obj_<folder>. Nothing is created for an empty folder.
# The objects keep default visibility, so that the tests can link them as one shared library
# (brevant_link_system); in a plug-in its version script makes every name but its exports local.
# Nothing interposes our names, so calls inside the objects are bound and inlined as with hidden
# visibility (-fno-semantic-interposition).
function(brevant_folder folder)
  brevant_sources(srcs ${folder})
  if(srcs)
    add_library(obj_${folder} OBJECT ${srcs})
    target_include_directories(obj_${folder} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(obj_${folder} PUBLIC veska_platform veska_hostapi)
    target_compile_options(obj_${folder} PRIVATE -fno-semantic-interposition)
    brevant_warnings(obj_${folder})
    brevant_unity(obj_${folder})
    brevant_system_pch(obj_${folder})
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

# libbrevant_system.so: the objects of every system folder, linked once, for the tests, the
# benchmarks and the fuzz targets (the plug-ins link the objects themselves).
function(brevant_system_library)
  get_property(folders GLOBAL PROPERTY BREVANT_FOLDERS)
  add_library(brevant_system SHARED)
  brevant_link_folders(brevant_system ${folders})
  set_target_properties(brevant_system PROPERTIES LINKER_LANGUAGE CXX)
endfunction()

# Links the system's folders, as one shared library, into a test, benchmark or fuzz target.
function(brevant_link_system target)
  if(TARGET brevant_system)
    target_link_libraries(${target} PRIVATE brevant_system veska_platform veska_hostapi)
  endif()
endfunction()

# The compile settings every test target shares; the precompiled header is valid only for
# targets that compile alike. Test code compiles as BREVANT_TEST_OPTIONS say (by default without
# optimisation and without debug information: most of the build is test code, and it runs fast
# enough so), whatever the build type gives the system's code.
function(brevant_test_settings target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock veska_platform veska_hostapi Threads::Threads)
  target_compile_options(${target} PRIVATE ${BREVANT_TEST_OPTIONS})
  # In the sanitizer tree the test code itself goes without UndefinedBehaviorSanitizer, which
  # makes a test unit compile half as long again: the system's code the tests drive keeps it,
  # and AddressSanitizer, which costs the compile nothing, stays on the test code too.
  if(BREVANT_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
  brevant_warnings(${target})
endfunction()

# What nearly every test unit parses before its own code: GoogleTest, the standard library, the
# POSIX calls of the fixtures and the platform's core, database and form headers. It is parsed
# once, into one precompiled header that every test target reuses: they compile alike, and one
# per target would cost over 2 GB of disk in a build with debug information.
set(BREVANT_TEST_PCH_HEADERS
    <gtest/gtest.h>
    <algorithm> <chrono> <cstdio> <cstdlib> <filesystem> <fstream> <functional> <map> <memory>
    <optional> <set> <sstream> <string> <string_view> <thread> <vector> <unistd.h>
    ${CMAKE_SOURCE_DIR}/platform/core/Exceptions.h ${CMAKE_SOURCE_DIR}/platform/core/SysUtils.h
    ${CMAKE_SOURCE_DIR}/platform/core/DateTime.h ${CMAKE_SOURCE_DIR}/platform/core/Variant.h
    ${CMAKE_SOURCE_DIR}/platform/db/Connection.h ${CMAKE_SOURCE_DIR}/platform/db/DataSet.h
    ${CMAKE_SOURCE_DIR}/platform/db/DataSource.h ${CMAKE_SOURCE_DIR}/platform/db/MemTable.h
    ${CMAKE_SOURCE_DIR}/platform/ui/Forms.h ${CMAKE_SOURCE_DIR}/platform/ui/Dialogs.h
    ${CMAKE_SOURCE_DIR}/platform/ui/StdCtrls.h ${CMAKE_SOURCE_DIR}/platform/ui/ComCtrls.h
    ${CMAKE_SOURCE_DIR}/platform/ui/DBCtrls.h ${CMAKE_SOURCE_DIR}/platform/ui/cxEdits.h
    ${CMAKE_SOURCE_DIR}/platform/ui/Keys.h ${CMAKE_SOURCE_DIR}/platform/ui/Application.h
    ${CMAKE_SOURCE_DIR}/platform/ui/ScriptedInteraction.h)

function(brevant_test_pch out)
  if(NOT TARGET test_pch)
    set(src ${CMAKE_BINARY_DIR}/test_pch.cpp)
    if(NOT EXISTS ${src})
      file(WRITE ${src} "// Owner of the tests' shared precompiled header.\nint main() { return 0; }\n")
    endif()
    # An executable, as the tests are: the header must be compiled with their code-model flags
    # (and their warning options, the unity batches' included).
    add_executable(test_pch ${src})
    brevant_test_settings(test_pch)
    brevant_unity(test_pch)
    target_precompile_headers(test_pch PRIVATE ${BREVANT_TEST_PCH_HEADERS})
  endif()
  set(${out} test_pch PARENT_SCOPE)
endfunction()

# A test executable from the sources of tests/<dir>, registered with CTest.
function(brevant_test dir)
  brevant_sources(srcs tests/${dir})
  if(srcs)
    add_executable(test_${dir} ${srcs})
    brevant_test_settings(test_${dir})
    if(dir IN_LIST BREVANT_UNITY_TESTS)
      brevant_unity(test_${dir})
    endif()
    target_link_libraries(test_${dir} PRIVATE GTest::gtest_main)
    if(BREVANT_TEST_PCH)
      brevant_test_pch(pch)
      target_precompile_headers(test_${dir} REUSE_FROM ${pch})
    endif()
    add_dependencies(brevant_tests test_${dir})
    # The larger folders run as several CTest entries, each a share of their tests (GoogleTest's
    # sharding), so that they spread over the cores and no entry nears the time limit.
    set(env "BREVANT_SOURCE_DIR=${CMAKE_SOURCE_DIR};BREVANT_BINARY_DIR=${CMAKE_BINARY_DIR}")
    list(FIND BREVANT_SHARDED_TESTS ${dir} sharded)
    set(entries)
    if(sharded EQUAL -1)
      add_test(NAME ${dir} COMMAND test_${dir} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
      set_tests_properties(${dir} PROPERTIES ENVIRONMENT "${env}")
      set(entries ${dir})
    else()
      set(shards 4)
      math(EXPR last "${shards} - 1")
      foreach(i RANGE ${last})
        add_test(NAME ${dir}.${i} COMMAND test_${dir} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
        set_tests_properties(${dir}.${i} PROPERTIES
          ENVIRONMENT "${env};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${i}")
        list(APPEND entries ${dir}.${i})
      endforeach()
    endif()
    if(dir IN_LIST BREVANT_RELEASE_TESTS)
      add_dependencies(brevant_release_checks test_${dir})
      set_tests_properties(${entries} PROPERTIES LABELS release)
    endif()
  endif()
endfunction()
