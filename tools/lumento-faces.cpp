// SPDX-License-Identifier: MIT
// lumento-faces: a glossy button's faces as PNG files, and a contact sheet of them all.
#include <iostream>

#include "lumento/platform/graphics/TBitmap.h"
#include "tools/common/PaintFaces.h"
#include "tools/common/RunTool.h"
#include "tools/common/SavePngFiles.h"
#include "tools/common/TCommandLine.h"
#include "tools/common/TContactSheet.h"
#include "tools/common/TFacesOptions.h"

using namespace Lumento;

// Paints a button's faces, a contact sheet or both, as the options ask, and writes them as PNG
// files. The pictures are all painted first and gathered in one list, which is saved in a single
// call at the end, so an exception while painting leaves none of them written. The list holds
// plain pointers; the face set and the sheet own the bitmaps and must outlive that call.
int main(int argc, char** argv)
{
    return RunTool("lumento-faces", [&] {
        const TFacesOptions options = ParseFacesOptions(ArgumentsOf(argc, argv));
        if (options.Help) {
            std::cout << FacesUsage();
            return ExitSuccess;
        }
        // The size check comes before the faces are painted, so a refused sheet costs no painting.
        if (!options.SheetFile.empty())
            CheckContactSheetSize(options.Style, options.SheetColors.size());
        std::vector<TPngFile> files;
        TFaceSet faces;
        if (!options.OutputBase.empty()) {
            faces = PaintFaces(options.Style, options.Scale);
            const TFaceFileNames names = FaceFileNames(options);
            files.push_back({ names.Normal, faces.Normal.get() });
            files.push_back({ names.Over, faces.Over.get() });
            files.push_back({ names.Down, faces.Down.get() });
        }
        std::unique_ptr<TBitmap> sheet;
        if (!options.SheetFile.empty()) {
            sheet = PaintContactSheet(options.Style, options.SheetColors);
            files.push_back({ options.SheetFile, sheet.get() });
        }
        SavePngFiles(files);
        return ExitSuccess;
    });
}
