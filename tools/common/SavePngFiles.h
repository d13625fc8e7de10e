// SPDX-License-Identifier: MIT
#pragma once
#include <string>
#include <vector>

namespace Lumento {

class TBitmap;

struct TPngFile {
    std::string FileName;
    const TBitmap* Bitmap = nullptr;
};

// Writes each bitmap as a straight-alpha PNG file. Every file is first written in full
// under a temporary name beside it; only when all are written are they renamed into
// place, so a failure (an unwritable folder, a full disk) leaves no file half-written
// and, short of a failing rename, none of the set replaced. Two names that reach one
// file are refused before anything is written. Raises EFCreateError.
void SavePngFiles(const std::vector<TPngFile>& files);

} // namespace Lumento
