# Build-time helpers shared by every variant: a fast linker when the system has
# one, unity builds of the library and of the unit tests on request, GoogleTest
# precompiled for the unit tests and (on request) precompiled toolkit and
# standard headers. None changes what is built or which warnings are given. A
# unity build would hide a missing include, so the library of one variant (the
# native one) is built without it.
include(CheckLinkerFlag)

set(QUILLMOOR_LINKER "auto" CACHE STRING
  "Linker passed as -fuse-ld (auto: mold, then lld, else the compiler's default)")
option(QUILLMOOR_UNITY "Build the core library as a unity build" OFF)

# Off by default: with GCC 12 and debug info the precompiled header is 85-117 MB,
# and loading it costs each file more system time than it saves in parsing.
option(QUILLMOOR_PCH "Precompile the toolkit and heavy standard headers" OFF)
# GoogleTest alone is the one header whose precompiling pays in the unit tests
# (every test file parses it; a larger header loses again in loading): a tenth of
# their compile time at -O1 without debug info, within the noise at -O2 -g. The
# lighter variants turn it on; the native build keeps each file's includes checked.
option(QUILLMOOR_TEST_PCH "Precompile GoogleTest for the unit tests" OFF)

if(QUILLMOOR_LINKER STREQUAL "auto")
  foreach(candidate mold lld)
    check_linker_flag(CXX "-fuse-ld=${candidate}" QUILLMOOR_HAS_LD_${candidate})
    if(QUILLMOOR_HAS_LD_${candidate})
      add_link_options(-fuse-ld=${candidate})
      message(STATUS "Linking with ${candidate}")
      break()
    endif()
  endforeach()
elseif(NOT QUILLMOOR_LINKER STREQUAL "default")
  add_link_options(-fuse-ld=${QUILLMOOR_LINKER})
endif()

# Standard and SFML headers that most sources include; the project's own headers
# stay out so that editing one never rebuilds the header.
set(QUILLMOOR_PCH_HEADERS
  <algorithm> <cmath> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <set> <sstream> <string> <unordered_map> <utility> <vector>
  <SFML/Graphics.hpp> <SFML/Audio.hpp> <SFML/Window.hpp> <SFML/System.hpp>)

# quillmoor_precompile(<target> [extra headers...])
function(quillmoor_precompile target)
  if(QUILLMOOR_PCH)
    target_precompile_headers(${target} PRIVATE ${QUILLMOOR_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# quillmoor_precompile_tests(<target>): GoogleTest precompiled for a test target.
function(quillmoor_precompile_tests target)
  if(QUILLMOOR_PCH)
    quillmoor_precompile(${target} <gtest/gtest.h>)
  elseif(QUILLMOOR_TEST_PCH)
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h>)
  endif()
endfunction()

# quillmoor_unity(<target>): joins the target's sources in batches when asked.
function(quillmoor_unity target)
  if(QUILLMOOR_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()

option(QUILLMOOR_UNITY_TESTS "Build the unit tests in batches (a unity build of their own)" OFF)

# quillmoor_source_dir_where_named(<sources...>): defines QUILLMOOR_SOURCE_DIR,
# the source tree's path, for those of the sources that name it, and only there:
# the path differs between two clones, so on every command line it would make a
# compiler cache that clones at other paths share miss every file.
function(quillmoor_source_dir_where_named)
  foreach(source IN LISTS ARGN)
    file(STRINGS ${source} named REGEX "QUILLMOOR_SOURCE_DIR" LIMIT_COUNT 1)
    if(named)
      set_property(SOURCE ${source} APPEND PROPERTY COMPILE_DEFINITIONS "QUILLMOOR_SOURCE_DIR=\"${CMAKE_SOURCE_DIR}\"")
    endif()
  endforeach()
endfunction()

# quillmoor_test_sources(<out-var> <sources...>): the unit test sources to
# compile. In a unity build the test files (*Test.cpp) are joined in batches;
# each is wrapped in a namespace of its own, so that the helpers and constants
# of its anonymous namespace meet no other file's, and every header the batch
# includes is included once before, at file scope, where it belongs. Support
# sources and the test main are compiled on their own.
set(QUILLMOOR_TEST_BATCH_SIZE 16 CACHE STRING "Test files per batch of a unity build")
function(quillmoor_test_sources out)
  if(NOT QUILLMOOR_UNITY_TESTS)
    set(${out} ${ARGN} PARENT_SCOPE)
    return()
  endif()
  set(result)
  set(tests)
  foreach(source IN LISTS ARGN)
    if(source MATCHES "Test\\.cpp$")
      list(APPEND tests ${source})
    else()
      list(APPEND result ${source})
    endif()
  endforeach()
  list(SORT tests)
  list(LENGTH tests count)
  set(batch 0)
  set(index 0)
  while(index LESS count)
    set(headers "")
    set(bodies "")
    set(taken 0)
    set(defines "")
    while(index LESS count AND taken LESS QUILLMOOR_TEST_BATCH_SIZE)
      list(GET tests ${index} source)
      get_filename_component(dir ${source} DIRECTORY)
      get_source_file_property(own ${source} COMPILE_DEFINITIONS)
      if(own)
        list(APPEND defines ${own})
      endif()
      file(STRINGS ${source} lines REGEX "^[ \t]*#[ \t]*include")
      foreach(line IN LISTS lines)
        set(named "")
        if(line MATCHES "\"([^\"]+)\"")
          set(named "${CMAKE_MATCH_1}")
        endif()
        if(named AND EXISTS "${dir}/${named}")
          get_filename_component(beside "${dir}/${named}" ABSOLUTE)
          string(APPEND headers "#include \"${beside}\"\n")
        else()
          string(APPEND headers "${line}\n")
        endif()
      endforeach()
      string(APPEND bodies "namespace quillmoor_unit_batch${batch}_${taken} {\n#include \"${source}\"\n}\n")
      math(EXPR index "${index} + 1")
      math(EXPR taken "${taken} + 1")
    endwhile()
    set(file ${CMAKE_CURRENT_BINARY_DIR}/unit_batches/batch${batch}.cpp)
    file(CONFIGURE OUTPUT ${file} CONTENT "// Generated by quillmoor_test_sources.\n${headers}${bodies}" @ONLY)
    # A batch is compiled with what its files are compiled with.
    if(defines)
      list(REMOVE_DUPLICATES defines)
      set_property(SOURCE ${file} APPEND PROPERTY COMPILE_DEFINITIONS ${defines})
    endif()
    list(APPEND result ${file})
    math(EXPR batch "${batch} + 1")
  endwhile()
  # A test file that changes its includes writes its batch anew.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tests})
  set(${out} ${result} PARENT_SCOPE)
endfunction()
