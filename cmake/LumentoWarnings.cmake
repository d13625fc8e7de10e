# SPDX-License-Identifier: MIT
# Warnings for every Lumento target: lumento_warnings(<target>)
function(lumento_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local>)
endfunction()

# lumento_layer(<target> [HEADER_DIR <dir>] [DEPS ...] [PRIVATE_DEPS ...])
# A library of every .cpp in the calling folder. Its headers are included as
# <lumento/HEADER_DIR/...> (HEADER_DIR defaults to the folder relative to the project
# root): installed there, and linked there in the build tree's include folder so that
# the build sees exactly the include paths a consumer of the package sees.
function(lumento_layer target)
  cmake_parse_arguments(L "" "HEADER_DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} ${sources} ${headers}) # static unless BUILD_SHARED_LIBS
  lumento_warnings(${target})
  target_compile_features(${target} PUBLIC cxx_std_20)
  # Only what LUMENTO_EXPORT marks leaves a shared library. While the major version is 0
  # every minor version may break the ABI, so the SONAME carries both.
  if(PROJECT_VERSION_MAJOR EQUAL 0)
    set(soversion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
  else()
    set(soversion ${PROJECT_VERSION_MAJOR})
  endif()
  # $ORIGIN: an installed library finds the other Lumento libraries next to it.
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden
    VERSION ${PROJECT_VERSION} SOVERSION ${soversion} INSTALL_RPATH "$ORIGIN")
  target_link_libraries(${target} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  if(DEFINED L_HEADER_DIR)
    set(rel ${L_HEADER_DIR})
  else()
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  cmake_path(APPEND LUMENTO_BUILD_INCLUDEDIR lumento ${rel} OUTPUT_VARIABLE link_dir)
  cmake_path(NORMAL_PATH link_dir)
  cmake_path(APPEND LUMENTO_INSTALL_INCLUDEDIR lumento ${rel} OUTPUT_VARIABLE install_dir)
  cmake_path(NORMAL_PATH install_dir)
  file(MAKE_DIRECTORY ${link_dir})
  foreach(header IN LISTS headers)
    get_filename_component(name ${header} NAME)
    file(CREATE_LINK ${header} ${link_dir}/${name} SYMBOLIC)
  endforeach()
  if(LUMENTO_INSTALL)
    install(FILES ${headers} DESTINATION ${install_dir})
    install(TARGETS ${target} EXPORT LumentoTargets
      ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
      LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR})
  endif()
endfunction()
