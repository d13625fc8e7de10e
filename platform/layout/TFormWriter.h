// SPDX-License-Identifier: MIT
#pragma once
// Writes a component tree as a stored form (the format TFormReader describes).
//
// The root comes first, then, nested by parent, every control of the root's control
// tree that the root owns, in child order; then the other components the root owns
// that are no controls, at the root's level. Controls owned elsewhere (the parts of a
// style object) are left out. Each object stores its published properties in stored
// order (TClassRegistry), leaving out a value equal to its declared default, a property
// without getter, and an event bound to no method of a layout.
#include <string>

#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TComponent.h"

namespace Lumento {

class LUMENTO_EXPORT TFormWriter {
public:
    explicit TFormWriter(const TClassRegistry& registry = TClassRegistry::Global())
        : FRegistry(registry)
    {
    }

    // Raises EClassNotFound for a component whose class is not registered, and
    // EInvalidOperation for a value that cannot be stored (a number that is not finite).
    [[nodiscard]] std::string Write(TComponent& root) const;
    // Raises EFCreateError when the file cannot be written.
    void WriteFile(TComponent& root, const std::string& fileName) const;

private:
    void WriteObject(std::string& out, TComponent& component, TComponent& root, int depth) const;

    const TClassRegistry& FRegistry;
};

// A value in the format's notation: 'it\'s', xFF46E5E8, [ssFamily, ssStyle], 121.6.
[[nodiscard]] LUMENTO_EXPORT std::string FormatStoredValue(const TStoredValue& value);

} // namespace Lumento
