# SPDX-License-Identifier: MIT
# cmake -P script: one way of consuming Lumento, proved by building and running the
# programs in consumer/. Any failing step fails the test.
#   KIND=static|shared  install Lumento of that kind into a fresh prefix (this build
#                       when it is of that kind, else a libraries-only build of the
#                       sources), then build the consumer with find_package, and one
#                       program with nothing but pkg-config and the compiler
#   KIND=subdirectory   build the consumer with add_subdirectory(<Lumento sources>)
file(REMOVE_RECURSE ${WORK_DIR})
# Under the sanitizers, fontconfig's caches are the system's leaks, not the consumer's.
set(ENV{LSAN_OPTIONS} suppressions=${LSAN_SUPPRESSIONS})
file(MAKE_DIRECTORY ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

set(common_args -DCMAKE_CXX_COMPILER=${CONSUMER_CXX_COMPILER} -DCMAKE_BUILD_TYPE=${CONSUMER_BUILD_TYPE})
set(parallel --parallel 4)

if(KIND STREQUAL "subdirectory")
  # No build type: Lumento must leave the parent's choice alone.
  run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${WORK_DIR}/build
    -DCMAKE_CXX_COMPILER=${CONSUMER_CXX_COMPILER} -DLUMENTO_SOURCE_DIR=${LUMENTO_SOURCE_DIR}
    -DLUMENTO_SANITIZE=${LUMENTO_SANITIZE} "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}")
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/build ${parallel})
  run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/build --output-on-failure)
  return()
endif()

if(KIND STREQUAL LUMENTO_KIND)
  run(${CMAKE_COMMAND} --install ${LUMENTO_BINARY_DIR} --prefix ${prefix})
else()
  if(KIND STREQUAL "shared")
    set(shared ON)
  else()
    set(shared OFF)
  endif()
  run(${CMAKE_COMMAND} -S ${LUMENTO_SOURCE_DIR} -B ${WORK_DIR}/lumento ${common_args}
    -DBUILD_SHARED_LIBS=${shared} -DLUMENTO_SANITIZE=${LUMENTO_SANITIZE}
    -DLUMENTO_BUILD_TESTS=OFF -DLUMENTO_BUILD_BENCH=OFF -DLUMENTO_BUILD_DEMO=OFF -DLUMENTO_BUILD_EXAMPLES=OFF)
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/lumento ${parallel})
  run(${CMAKE_COMMAND} --install ${WORK_DIR}/lumento --prefix ${prefix})
endif()

run(${CMAKE_COMMAND} -S ${CONSUMER_SOURCE_DIR} -B ${WORK_DIR}/build ${common_args}
  -DCMAKE_PREFIX_PATH=${prefix} "-DCMAKE_CXX_FLAGS=${CONSUMER_FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build ${parallel})
run(${CMAKE_CTEST_COMMAND} --test-dir ${WORK_DIR}/build --output-on-failure)

# pkg-config and the compiler alone. The program comes before the libraries: this
# toolchain links with --as-needed, so libraries named before any use are dropped.
file(GLOB_RECURSE pc_file ${prefix}/lumento.pc)
if(NOT pc_file)
  message(FATAL_ERROR "the install has no lumento.pc")
endif()
get_filename_component(pc_dir ${pc_file} DIRECTORY)
set(program ${CONSUMER_SOURCE_DIR}/UsesOffscreenWindow.cpp)
if(KIND STREQUAL "shared")
  set(compile "${CONSUMER_CXX_COMPILER} ${program} $(pkg-config --cflags --libs lumento)")
else()
  set(compile "${CONSUMER_CXX_COMPILER} ${program} $(pkg-config --cflags --libs --static lumento)")
endif()
get_filename_component(lib_dir ${pc_dir} DIRECTORY)
set(ENV{PKG_CONFIG_PATH} ${pc_dir})
set(ENV{LD_LIBRARY_PATH} ${lib_dir})
run(sh -c "${compile} ${CONSUMER_FLAGS} -DPACKAGE_VERSION=\\\"$(pkg-config --modversion lumento)\\\" -o ${WORK_DIR}/pkgconfig-consumer")
run(${WORK_DIR}/pkgconfig-consumer)
