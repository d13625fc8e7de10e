# SPDX-License-Identifier: MIT
# The installed package: CMake config and version files, and a pkg-config file.
include(CMakePackageConfigHelpers)
install(EXPORT LumentoTargets NAMESPACE Lumento:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Lumento)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/LumentoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/LumentoConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Lumento)
# Before 1.0 a minor version may break what the previous one offered.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(compatibility SameMinorVersion)
else()
  set(compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LumentoConfigVersion.cmake COMPATIBILITY ${compatibility})
install(FILES ${PROJECT_BINARY_DIR}/LumentoConfig.cmake ${PROJECT_BINARY_DIR}/LumentoConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Lumento)

# pkg-config: one file for the whole library, as Lumento::Web2Button links it. A static
# install needs `pkg-config --static` for the system libraries behind it.
# libtiff and giflib are not among them: the graphics layer opens them when it first needs them.
set(LUMENTO_PC_REQUIRES_PRIVATE
  "sdl2 fontconfig x11 xcb libpng libjpeg libdeflate atk-bridge-2.0 atk dbus-1 gobject-2.0 glib-2.0")
set(LUMENTO_PC_LIBS_PRIVATE "")
# Relocatable: the prefix is found from where the file lies.
file(RELATIVE_PATH pc_to_prefix /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
string(REGEX REPLACE "/$" "" pc_to_prefix "${pc_to_prefix}")
set(LUMENTO_PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE ${CMAKE_INSTALL_${dir}})
    set(LUMENTO_PC_${dir} ${CMAKE_INSTALL_${dir}})
  else()
    set(LUMENTO_PC_${dir} "\${prefix}/${CMAKE_INSTALL_${dir}}")
  endif()
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/cmake/lumento.pc.in ${PROJECT_BINARY_DIR}/lumento.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lumento.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
