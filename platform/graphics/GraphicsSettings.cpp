#include "platform/graphics/GraphicsSettings.h"

namespace Lumento {

bool GlobalCopyBitmapsThroughPng = true;

} // namespace Lumento
