// SPDX-License-Identifier: MIT
#pragma once
// Everything that shapes one set of faces: the button class and the properties the
// faces are painted from.
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"

namespace Lumento {

enum class TFaceClass { fcButton, fcTabButton };

struct TFaceStyle {
    TFaceClass Class = TFaceClass::fcButton;
    int Width = 121;
    int Height = 33;
    TAlphaColor Color = 0xFF7FE0F8;
    float XRadius = 12;
    float YRadius = 12;
    TSide TabPosition = TSide::sdTop; // tab buttons only
    bool Default = false;
    std::string Caption; // empty: the faces carry no caption
};

// "TWeb2Button", "TWeb2TabButton".
[[nodiscard]] const char* FaceClassName(TFaceClass faceClass);

} // namespace Lumento
