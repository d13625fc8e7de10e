// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TStyleBook.h"

#include "lumento/platform/ui/CaseInsensitive.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

// Keeps a map from lower-cased style names to factories; registering, removing and building all
// lower the name first, so "ButtonStyle" and "buttonstyle" meet in one entry.
TStyleBook& TStyleBook::Global()
{
    static TStyleBook book;
    return book;
}

void TStyleBook::Register(const std::string& styleName, TStyleFactory factory)
{
    // An empty factory removes the name instead, so Build never calls an empty std::function.
    if (factory)
        FStyles[LowerCase(styleName)] = std::move(factory);
    else
        Unregister(styleName);
}

void TStyleBook::Unregister(const std::string& styleName)
{
    FStyles.erase(LowerCase(styleName));
}

std::unique_ptr<TControl> TStyleBook::Build(const std::string& styleName) const
{
    const auto it = FStyles.find(LowerCase(styleName));
    if (it == FStyles.end())
        return nullptr;
    return it->second();
}

} // namespace Lumento
