# Warnings for every Lumento target: lumento_warnings(<target>)
function(lumento_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
    $<IF:$<CXX_COMPILER_ID:GNU>,-Wshadow=local,-Wshadow-uncaptured-local>)
endfunction()

# lumento_layer(<target> [DEPS ...] [PRIVATE_DEPS ...])
# A static library of every .cpp in the calling folder; its headers are installed
# under include/lumento/<folder relative to the project root>.
function(lumento_layer target)
  cmake_parse_arguments(L "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources} ${headers})
  lumento_warnings(${target})
  target_link_libraries(${target} PUBLIC ${L_DEPS} PRIVATE ${L_PRIVATE_DEPS})
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  install(FILES ${headers} DESTINATION ${LUMENTO_INSTALL_INCLUDEDIR}/${rel})
  install(TARGETS ${target} EXPORT LumentoTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()
