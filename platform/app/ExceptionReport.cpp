// SPDX-License-Identifier: MIT
#include "lumento/platform/app/ExceptionReport.h"

#include <cxxabi.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "lumento/platform/app/MessageBox.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TObject.h"

namespace Lumento {
namespace {

// What identifies the exception object itself; the throw site is gone by the time a
// handler sees it.
struct TExceptionFacts {
    std::string ClassName;
    std::string Message;
    // For printing only: it does not keep the exception alive, and it stays null when the object
    // cannot be reached.
    const void* Address = nullptr;
};

TExceptionFacts Describe(const std::exception_ptr& error)
{
    // Rethrowing an empty pointer is undefined, so it is answered here with blank facts.
    if (!error)
        return { "", "", nullptr };
    try {
        std::rethrow_exception(error);
    } catch (const Exception& e) {
        return { e.ClassName(), e.what(), &e };
    } catch (const std::exception& e) {
        return { ClassNameOf(typeid(e)), e.what(), &e };
    } catch (...) {
        // A catch-all handler has no object to ask, so the C++ runtime supplies the type; it may
        // have none, hence "unknown".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return { type ? ClassNameOf(*type) : "unknown", "An exception of an unknown kind was raised.",
            nullptr };
    }
}

[[noreturn]] void LastChance()
{
    // std::exit runs static destructors and exit handlers; if one of them ends in terminate, this
    // flag stops a second report and a second exit.
    static bool reporting = false;
    if (reporting)
        std::_Exit(1); // the shutdown itself failed: nothing more can be reported safely
    reporting = true;
    // Inside a terminate handler this is the uncaught exception; it is null when terminate was
    // reached without one.
    if (std::exception_ptr error = std::current_exception()) {
        ShowErrorMessage("Application Error", LastChanceReportText(error));
        std::exit(1);
    }
    std::fputs("Application Error\nThe program was ended without an exception to report.\n", stderr);
    std::abort();
}

} // namespace

std::string ModuleFileName()
{
    std::array<char, 4096> path {};
    // readlink adds no terminating zero, so the string below is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    if (length <= 0)
        return program_invocation_short_name;
    const std::string full(path.data(), static_cast<std::size_t>(length));
    // "/usr/bin/demo" has its last slash at 8, so the name starts at 9; with no slash, npos + 1
    // wraps to 0 and keeps the whole text.
    return full.substr(full.rfind('/') + 1);
}

std::string ExceptionClassName(const std::exception_ptr& error)
{
    return Describe(error).ClassName;
}

std::string ExceptionMessage(const std::exception_ptr& error)
{
    return Describe(error).Message;
}

std::string LastChanceReportText(const std::exception_ptr& error)
{
    const TExceptionFacts facts = Describe(error);
    std::array<char, 64> address {};
    std::snprintf(address.data(), address.size(), "%p", facts.Address);
    return "Exception " + facts.ClassName + " in module " + ModuleFileName() + " at " + address.data() + ".\n"
        + facts.Message;
}

void InstallLastChanceHandler()
{
    std::set_terminate(LastChance);
}

} // namespace Lumento
