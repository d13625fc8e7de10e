#include "platform/graphics/ImageCodecs.h"

namespace Lumento {

TSurfacePtr DecodeTiff(const std::uint8_t*, std::size_t)
{
    return nullptr;
}

} // namespace Lumento
