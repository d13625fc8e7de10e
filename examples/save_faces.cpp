// SPDX-License-Identifier: MIT
// Paints a glossy button's faces at a size and colour and saves them as PNG files,
// named as TWeb2BaseButton::LoadBitmaps reads them back:
//   save_faces NAME WIDTH HEIGHT AARRGGBB  ->  NAME.png, NAME-over.png, NAME-down.png
#include <cstdio>
#include <exception>
#include <string>

#include <lumento/Lumento.Web2Button.h>
#include <lumento/platform/graphics/TBitmap.h>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: save_faces NAME WIDTH HEIGHT AARRGGBB\n");
        return 2;
    }
    try {
        const std::string name = argv[1];
        Lumento::TWeb2Button button(nullptr);
        button.SetSize(std::stof(argv[2]), std::stof(argv[3]));
        button.SetColor(static_cast<Lumento::TAlphaColor>(std::stoul(argv[4], nullptr, 16))); // paints
        button.NormalFace().SaveToFile(name + ".png");
        button.OverFace().SaveToFile(name + "-over.png");
        button.DownFace().SaveToFile(name + "-down.png");
        std::printf("%s.png, %s-over.png, %s-down.png: %d x %d\n", name.c_str(), name.c_str(), name.c_str(),
            button.NormalFace().Width(), button.NormalFace().Height());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "save_faces: %s\n", error.what());
        return 1;
    }
}
