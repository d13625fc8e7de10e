// SPDX-License-Identifier: MIT
#pragma once
// Faces painted for a key, shared by every button that paints for an equal key: two
// equal keys give the same pixels, so the second button takes the first one's bitmaps
// (TBitmap::Assign shares the pixels and copies them at the first write).
#include <memory>

#include "lumento/TGlossyPainter.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

struct LUMENTO_EXPORT TSharedGlossyFaces {
    TGlossyKey Key;
    TBitmap Normal, Over, Down;

    // The faces last stored for this key while a button still holds them, else nullptr.
    [[nodiscard]] static std::shared_ptr<const TSharedGlossyFaces> Find(const TGlossyKey& key);
    // Records faces just painted for their key; the record lasts while a holder keeps it.
    static void Store(const std::shared_ptr<const TSharedGlossyFaces>& faces);
};

} // namespace Lumento
