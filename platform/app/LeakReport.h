// SPDX-License-Identifier: MIT
#pragma once
// The leak report at the very end of the program: objects still alive after the
// application and everything with static storage have been destroyed.
#include <cstddef>
#include <map>
#include <string>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Off by default; a program switches it on (usually from its main form's unit).
extern LUMENTO_EXPORT bool ReportMemoryLeaksOnShutdown;

// The report for the given live objects by class name; empty when there are none.
[[nodiscard]] LUMENTO_EXPORT std::string LeakReportText(
    const std::map<std::string, std::size_t>& liveObjects);

// Shows the report of the objects alive now in an "Unexpected Memory Leak" box (and on
// standard error) if the switch is on and anything is left. The program's end calls it.
LUMENTO_EXPORT void ReportMemoryLeaks();

} // namespace Lumento
