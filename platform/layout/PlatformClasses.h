// SPDX-License-Identifier: MIT
#pragma once
// The platform's classes for stored forms: TComponent, TControl, TStyledControl,
// TTextControl, TSpeedButton, TLayout, TImage, TText, TRectangle and TForm with their
// published properties and declared defaults, and the names of the platform's
// enumerations (TAlignLayout, TBrushKind, TSide, TCorner, TTextAlign, ...).
#include <cstdint>
#include <vector>

#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Registers them (again: the call can be repeated).
LUMENTO_EXPORT void RegisterPlatformClasses(TClassRegistry& registry = TClassRegistry::Global());

// Cursor codes, written by name when they have one (crHandPoint), else as integers.
struct LUMENTO_EXPORT TCursorCodec {
    static std::int16_t Read(const TStoredValue& value);
    static TStoredValue Write(std::int16_t value);
};

} // namespace Lumento
