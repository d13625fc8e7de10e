// SPDX-License-Identifier: MIT
// The start-up and memory figures of Lumento alone; the program beside Qt is
// lumento_side_by_side_bench.
#include "RatioReporter.h"

int main(int argc, char** argv)
{
    return Lumento::Bench::RunInterleaved(argc, argv,
        { { .Label = "first frame: demo / SDL floor",
            .Numerator = "BM_FirstFrame/demo",
            .Denominator = "BM_FirstFrame/floor",
            .Goal = 1.15 } },
        3);
}
