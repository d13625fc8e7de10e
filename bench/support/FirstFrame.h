// SPDX-License-Identifier: MIT
#pragma once
// Start-up to the first frame: a program is started, and the time runs from just before
// the start to the moment it prints as "presented <CLOCK_MONOTONIC nanoseconds>", which
// each measured program does once the X server has its first frame (after a round trip).
#include <benchmark/benchmark.h>

namespace Lumento::Bench {

struct TFirstFrame {
    double Seconds = 0;
    long PeakRssKiB = 0;
};

// Runs the program in the folder until it exits; raises std::runtime_error when it cannot
// start, presents nothing or fails.
[[nodiscard]] TFirstFrame RunToFirstFrame(const char* program, const char* folder);

// One repetition per iteration, in manual time. The X server is held open by a client of
// this process from the first call to the end of the program: a server that resets when
// its last client leaves (xvfb-run's default) would otherwise make every start wait for
// the reset.
void MeasureFirstFrame(benchmark::State& state, const char* program, const char* folder);

} // namespace Lumento::Bench
