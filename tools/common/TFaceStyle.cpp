// SPDX-License-Identifier: MIT
#include "tools/common/TFaceStyle.h"

namespace Lumento {

// Gives TWeb2Button for any value other than fcTabButton.
const char* FaceClassName(TFaceClass faceClass)
{
    return faceClass == TFaceClass::fcTabButton ? "TWeb2TabButton" : "TWeb2Button";
}

} // namespace Lumento
