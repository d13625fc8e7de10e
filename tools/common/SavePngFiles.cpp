// SPDX-License-Identifier: MIT
#include "tools/common/SavePngFiles.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "lumento/platform/graphics/ImageCodecs.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "tools/common/TAtomicFile.h"

namespace Lumento {

namespace {

// Where a name puts its file: the folder with links, "." and ".." resolved, and the last
// part as given. Files are renamed into place, so a link as the last part is replaced,
// not followed, and two names are one output only when this place is the same.
std::filesystem::path PlaceOf(const std::string& fileName)
{
    const std::filesystem::path absolute = std::filesystem::absolute(fileName);
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::weakly_canonical(absolute.parent_path(), error);
    return (error ? absolute.parent_path().lexically_normal() : folder) / absolute.filename();
}

} // namespace

void SavePngFiles(const std::vector<TPngFile>& files)
{
    for (std::size_t i = 0; i < files.size(); ++i)
        for (std::size_t j = i + 1; j < files.size(); ++j)
            if (PlaceOf(files[i].FileName) == PlaceOf(files[j].FileName))
                throw EFCreateError("Cannot write both \"" + files[i].FileName + "\" and \""
                    + files[j].FileName + "\": they name one file, \"" + ExpandFileName(files[i].FileName)
                    + "\"; give each output a name of its own");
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
