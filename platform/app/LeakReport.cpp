// SPDX-License-Identifier: MIT
#include "lumento/platform/app/LeakReport.h"

#include "lumento/platform/app/MessageBox.h"
#include "lumento/platform/rtl/TObject.h"

namespace Lumento {

bool ReportMemoryLeaksOnShutdown = false;

std::string LeakReportText(const std::map<std::string, std::size_t>& liveObjects)
{
    if (liveObjects.empty())
        return {};
    std::string text = "An unexpected memory leak has occurred. The objects still alive are:\n";
    for (const auto& [className, count] : liveObjects)
        text += "\n" + className + " x " + std::to_string(count);
    return text;
}

void ReportMemoryLeaks()
{
    if (!ReportMemoryLeaksOnShutdown)
        return;
    if (const std::string text = LeakReportText(LiveObjectsByClass()); !text.empty())
        ShowErrorMessage("Unexpected Memory Leak", text);
}

namespace {

// A finaliser of the executable runs after every static destructor (those are run by
// exit() first), so what is still alive here really was never freed.
[[gnu::destructor]] void ReportMemoryLeaksAtExit()
{
    ReportMemoryLeaks();
}

} // namespace

} // namespace Lumento
