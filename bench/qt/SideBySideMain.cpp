// SPDX-License-Identifier: MIT
// Lumento and a Qt 5 style-sheet button side by side, in one run with interleaved
// repetitions; ends with the ratios against their goals. The start-up figures need an X
// display:  xvfb-run -a -s "-screen 0 1024x768x24" lumento_side_by_side_bench
#include <QApplication>

#include <vector>

#include "RatioReporter.h"

int main(int argc, char** argv)
{
    // Qt's own figures are taken off screen; the programs started for the start-up
    // figures get the environment unchanged, and so the display.
    std::vector<char*> qtArguments { argv[0], const_cast<char*>("-platform"),
        const_cast<char*>("offscreen") };
    int qtCount = static_cast<int>(qtArguments.size());
    const QApplication application(qtCount, qtArguments.data());
    const char* const qtRepaint = "BM_QtStyleSheetHoverRepaint";
    return Lumento::Bench::RunInterleaved(argc, argv,
        {
            { .Label = "hover state change, PNG copy / Qt repaint",
                .Numerator = "BM_StateChange/1",
                .Denominator = qtRepaint,
                .Goal = 0.8 },
            { .Label = "hover state change, assigned / Qt repaint",
                .Numerator = "BM_StateChange/0",
                .Denominator = qtRepaint,
                .Goal = 0.1 },
            { .Label = "RebuildFaces 121x33 / Cairo sketch",
                .Numerator = "BM_RebuildFaces<TWeb2Button>/121/33/100",
                .Denominator = "BM_CairoSketchOfTheSixBitmaps/121/33",
                .Goal = 1.0 },
            { .Label = "RebuildFaces 484x132 / 121x33",
                .Numerator = "BM_RebuildFaces<TWeb2Button>/484/132/100",
                .Denominator = "BM_RebuildFaces<TWeb2Button>/121/33/100",
                .Goal = 5.0 },
            { .Label = "RebuildFaces 484x132 / Cairo sketch",
                .Numerator = "BM_RebuildFaces<TWeb2Button>/484/132/100",
                .Denominator = "BM_CairoSketchOfTheSixBitmaps/484/132" },
            { .Label = "first frame: demo / SDL floor",
                .Numerator = "BM_FirstFrame/demo",
                .Denominator = "BM_FirstFrame/floor",
                .Goal = 1.15 },
            { .Label = "first frame: demo / Qt, 18 buttons",
                .Numerator = "BM_FirstFrame/demo",
                .Denominator = "BM_FirstFrame/qt_buttons",
                .Goal = 0.7 },
            { .Label = "heap per shown 121x33 TWeb2Button",
                .Numerator = "BM_BytesPerWeb2Button",
                .Goal = 64 * 1024.0,
                .Counter = "bytes_per_button" },
            { .Label = "heap per shown button, distinct colours",
                .Numerator = "BM_BytesPerDistinctWeb2Button",
                .Goal = 64 * 1024.0,
                .Counter = "bytes_per_button" },
            { .Label = "heap per shown button: Lumento / Qt",
                .Numerator = "BM_BytesPerWeb2Button",
                .Denominator = "BM_QtBytesPerButton",
                .Counter = "bytes_per_button" },
        },
        9);
}
