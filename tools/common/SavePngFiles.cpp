// SPDX-License-Identifier: MIT
#include "tools/common/SavePngFiles.h"

#include <memory>

#include "lumento/platform/graphics/ImageCodecs.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "tools/common/TAtomicFile.h"

namespace Lumento {

void SavePngFiles(const std::vector<TPngFile>& files)
{
    // Open every target first, so that an unwritable path fails before any work.
    std::vector<std::unique_ptr<TAtomicFile>> outputs;
    outputs.reserve(files.size());
    for (const TPngFile& file : files)
        outputs.push_back(std::make_unique<TAtomicFile>(file.FileName));
    TMemoryStream encoded;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TBitmap& bitmap = *files[i].Bitmap;
        if (bitmap.IsEmpty())
            throw EInvalidGraphic("Cannot write an empty picture to \"" + files[i].FileName + "\"");
        encoded.Clear();
        EncodePng(bitmap.Surface(), encoded, TPngCompression::pcCompact);
        outputs[i]->Write(encoded.Memory(), static_cast<std::size_t>(encoded.Size()));
    }
    for (const auto& output : outputs)
        output->Commit();
}

} // namespace Lumento
