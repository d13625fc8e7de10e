// SPDX-License-Identifier: MIT
#include "tools/common/RunTool.h"

#include <iostream>

#include "lumento/Version.h"
#include "lumento/platform/rtl/Exception.h"
#include "tools/common/ECommandLineError.h"

namespace Lumento {

namespace {

// Runs a tool's body and maps the errors that leave it to a message and an exit status. RunTool
// catches them, and IsBadInput sorts the library's own exceptions by their dynamic type into those
// the user's input explains and the rest. A new exception class counts as an ordinary failure
// until it is added there, unless it derives from one already listed.
bool IsBadInput(const Exception& error)
{
    return dynamic_cast<const EParserError*>(&error) != nullptr
        || dynamic_cast<const EFOpenError*>(&error) != nullptr
        || dynamic_cast<const EFCreateError*>(&error) != nullptr
        || dynamic_cast<const EClassNotFound*>(&error) != nullptr
        || dynamic_cast<const EReadError*>(&error) != nullptr;
}

} // namespace

int RunTool(const std::string& toolName, const std::function<int()>& body)
{
    // The first matching handler wins, so the narrow types must stay ahead of std::exception.
    try {
        return body();
    } catch (const ECommandLineError& error) {
        std::cerr << toolName << ": " << error.what() << "\nTry '" << toolName << " --help'.\n";
        return ExitBadInput;
    } catch (const Exception& error) {
        std::cerr << toolName << ": " << error.what() << "\n";
        return IsBadInput(error) ? ExitBadInput : ExitFailure;
    } catch (const std::exception& error) {
        std::cerr << toolName << ": " << error.what() << "\n";
        return ExitFailure;
    }
}

std::string VersionText(const std::string& toolName)
{
    return toolName + " (Lumento) " + LUMENTO_VERSION_STRING
        + "\nCopyright The Lumento authors. MIT licence: free to use, change and pass on.\n";
}

} // namespace Lumento
