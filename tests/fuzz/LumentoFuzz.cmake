# SPDX-License-Identifier: MIT
# Fuzz targets and their corpus replays. A target is one source file that defines
# LLVMFuzzerTestOneInput.
#
# lumento_fuzzer(<name> ENTRY <source> DEPS <libraries>...)
#   A libFuzzer program (clang only); the Lumento libraries in DEPS get coverage
#   instrumentation. Configure with -DLUMENTO_FUZZ=ON -DLUMENTO_SANITIZE=ON.
# lumento_fuzz_replay(<name> ENTRY <source> DEPS <libraries>... CORPUS <folder>)
#   The same entry with a plain main that feeds it every file of the corpus, built by
#   any compiler and registered with CTest, so that the normal test run replays it.
set(LUMENTO_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})

function(lumento_fuzzer name)
  cmake_parse_arguments(F "" "ENTRY" "DEPS" ${ARGN})
  add_executable(${name} ${F_ENTRY})
  lumento_warnings(${name})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  foreach(dep ${F_DEPS})
    if(TARGET ${dep} AND dep MATCHES "^lumento_")
      get_target_property(type ${dep} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        target_compile_options(${dep} PRIVATE -fsanitize=fuzzer-no-link)
      endif()
    endif()
  endforeach()
endfunction()

function(lumento_fuzz_replay name)
  cmake_parse_arguments(F "" "ENTRY;CORPUS" "DEPS" ${ARGN})
  add_executable(${name} ${LUMENTO_FUZZ_DIR}/FuzzReplayMain.cpp ${F_ENTRY})
  lumento_warnings(${name})
  target_link_libraries(${name} PRIVATE ${F_DEPS})
  add_test(NAME ${name} COMMAND ${name} ${F_CORPUS})
  set_tests_properties(${name} PROPERTIES LABELS fuzz-replay
    ENVIRONMENT "ASAN_OPTIONS=halt_on_error=1;UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1")
endfunction()
