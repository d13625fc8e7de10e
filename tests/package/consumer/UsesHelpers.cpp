// SPDX-License-Identifier: MIT
#include <cstdio>

#include <lumento/Lumento.Helpers.h>

int main()
{
    if (Lumento::LightenColor(0x80102030, 20) != 0x80435363) {
        std::puts("LightenColor(0x80102030, 20) should be 0x80435363");
        return 1;
    }
    const auto source = Lumento::NewBitmap();
    source->SetSize(5, 2);
    const auto copy = Lumento::NewBitmap();
    Lumento::CopyBitmapContent(*copy, *source); // through PNG: the codecs link too
    if (copy->Width() != 5 || copy->Height() != 2) {
        std::puts("CopyBitmapContent should give the copy the source's size");
        return 1;
    }
    return 0;
}
