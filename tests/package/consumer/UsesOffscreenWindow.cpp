// SPDX-License-Identifier: MIT
// A glossy button on a form shown in the offscreen window: the whole stack, from the
// buttons through the platform to the codecs, linked through one target.
#include <cstdio>
#include <cstring>

#include <lumento/Lumento.Web2Button.h>
#include <lumento/Version.h>
#include <lumento/platform/app/TOffscreenWindow.h>
#include <lumento/platform/graphics/TBitmap.h>
#include <lumento/platform/ui/TForm.h>

static_assert(LUMENTO_VERSION >= LUMENTO_VERSION_OF(0, 1, 0));

int main()
{
    // PACKAGE_VERSION: what the package files (CMake or pkg-config) say.
    if (std::strcmp(LUMENTO_VERSION_STRING, PACKAGE_VERSION) != 0) {
        std::printf("Version.h says %s, the package %s\n", LUMENTO_VERSION_STRING, PACKAGE_VERSION);
        return 1;
    }
    Lumento::TForm form(nullptr);
    form.SetClientWidth(120);
    form.SetClientHeight(60);
    auto* button = new Lumento::TWeb2Button(&form); // the form frees what it owns
    button->SetParent(&form);
    button->SetColor(0xFF3366CC);
    Lumento::TOffscreenWindow window(form);
    window.Show();
    if (window.Pixels().Width() != 120) {
        std::puts("the offscreen window should be as wide as the form");
        return 1;
    }
    return 0;
}
