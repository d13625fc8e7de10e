# SPDX-License-Identifier: MIT
include(CMakePackageConfigHelpers)
install(EXPORT LumentoTargets NAMESPACE Lumento:: DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Lumento)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/LumentoConfig.cmake.in
  ${PROJECT_BINARY_DIR}/LumentoConfig.cmake INSTALL_DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Lumento)
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LumentoConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/LumentoConfig.cmake ${PROJECT_BINARY_DIR}/LumentoConfigVersion.cmake
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/cmake/Lumento)
