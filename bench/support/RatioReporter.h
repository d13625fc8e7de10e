// SPDX-License-Identifier: MIT
#pragma once
// A console reporter that ends with a table of ratios between benchmarks of the same run:
// the median of each side's repetitions, their interquartile range, and the ratio of the
// medians against its goal.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Lumento::Bench {

struct TRatio {
    std::string Label {};
    // Benchmark names as the console shows them, without the repetition suffix, such as
    // "BM_StateChange/1" or "BM_RebuildFaces<TWeb2Button>/121/33".
    std::string Numerator {};
    // Empty: the numerator's own median is held against the goal.
    std::string Denominator {};
    double Goal = 0; // the ratio (or figure) is to be at most this; 0 for none
    // Empty: time per iteration (CPU time; manual time where the benchmark sets it by
    // hand); else the counter of this name.
    std::string Counter {};
};

class TRatioReporter : public benchmark::ConsoleReporter {
public:
    explicit TRatioReporter(std::vector<TRatio> ratios);
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    [[nodiscard]] const std::vector<double>* Samples(
        const std::string& name, const std::string& counter) const;

    std::vector<TRatio> FRatios;
    // Per benchmark name, per figure ("" for seconds per iteration, else the counter).
    std::map<std::string, std::map<std::string, std::vector<double>>> FSamples;
};

// Runs the benchmarks with repetitions interleaved at random, so that every benchmark
// meets the same machine load, and the ratio table at the end. Arguments given on the
// command line come after the defaults and so override them.
int RunInterleaved(int argc, char** argv, std::vector<TRatio> ratios, int repetitions);

} // namespace Lumento::Bench
