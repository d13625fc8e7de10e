// SPDX-License-Identifier: MIT
#pragma once
// What the error reports say about an exception.
#include <exception>
#include <string>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// The file name of the running program, without its folder.
[[nodiscard]] LUMENTO_EXPORT std::string ModuleFileName();

// The class name of the exception held: our own classes and std ones by their C++ name
// without namespaces.
[[nodiscard]] LUMENTO_EXPORT std::string ExceptionClassName(const std::exception_ptr& error);
[[nodiscard]] LUMENTO_EXPORT std::string ExceptionMessage(const std::exception_ptr& error);

// The last-chance report of an error that ended the program:
// "Exception <class> in module <program> at <address>." and the error's message on the next line.
[[nodiscard]] LUMENTO_EXPORT std::string LastChanceReportText(const std::exception_ptr& error);

// Installs the handler that reports an exception escaping main in an "Application Error"
// box, then ends the program with status 1 through the normal shutdown.
LUMENTO_EXPORT void InstallLastChanceHandler();

} // namespace Lumento
