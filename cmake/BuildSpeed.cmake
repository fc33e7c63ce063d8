# Build-time helpers shared by every variant: a fast linker when the system has
# one, a unity build of the library on request, GoogleTest precompiled for the
# unit tests and (on request) precompiled toolkit and standard headers. None changes what is built or which warnings are
# given. A unity build would hide a missing include, so one variant must build
# without it; the unit tests never take part (their fixtures and constants live
# in anonymous namespaces, which clash when files are joined).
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
