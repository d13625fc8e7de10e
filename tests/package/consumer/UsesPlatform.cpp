// SPDX-License-Identifier: MIT
#include <cstdio>

#include <lumento/platform/graphics/TBitmap.h>
#include <lumento/platform/graphics/TCanvas.h>

int main()
{
    Lumento::TBitmap bitmap(4, 3);
    {
        Lumento::TCanvasScene scene(bitmap.Canvas());
        bitmap.Canvas().Clear(Lumento::TAlphaColors::Red);
    }
    Lumento::TBitmapMapping map(bitmap, Lumento::TMapAccess::maRead);
    if (!map || map.Data().GetPixel(3, 2) != Lumento::TAlphaColors::Red) {
        std::puts("a cleared 4 x 3 bitmap should be red");
        return 1;
    }
    return 0;
}
