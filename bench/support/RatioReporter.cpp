// SPDX-License-Identifier: MIT
#include "RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace Lumento::Bench {
namespace {

// The q-quantile by linear interpolation between the sorted samples.
double Quantile(std::vector<double> samples, double q)
{
    std::sort(samples.begin(), samples.end());
    // Example: four samples and q = 0.25 give position 0.75, three quarters of the way from the
    // first sample to the second. The samples must not be empty, as size() - 1 would wrap around;
    // Samples returns nullptr in that case.
    const double position = q * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    // Keeps the upper index in range when the position is the last sample, as with a single
    // repetition.
    const std::size_t above = std::min(below + 1, samples.size() - 1);
    const double fraction = position - static_cast<double>(below);
    return samples[below] + (samples[above] - samples[below]) * fraction;
}

std::string Format(double value, const std::string& counter)
{
    // A counter with "bytes" in its name is shown in KiB, another counter as a plain number.
    // Without a counter the value is in seconds: 0.0025 becomes "2.5 ms" and 0.00004 becomes
    // "40.00 us".
    char text[64];
    if (!counter.empty() && counter.find("bytes") != std::string::npos)
        std::snprintf(text, sizeof text, "%.1f KiB", value / 1024.0);
    else if (!counter.empty())
        std::snprintf(text, sizeof text, "%.3g", value);
    else if (value >= 1e-3)
        std::snprintf(text, sizeof text, "%.1f ms", value * 1e3);
    else
        std::snprintf(text, sizeof text, "%.2f us", value * 1e6);
    return text;
}

std::string Describe(const std::vector<double>& samples, const std::string& counter)
{
    return Format(Quantile(samples, 0.5), counter) + " (" + Format(Quantile(samples, 0.25), counter) + " - "
        + Format(Quantile(samples, 0.75), counter) + ")";
}

} // namespace

TRatioReporter::TRatioReporter(std::vector<TRatio> ratios)
    : FRatios(std::move(ratios))
{
}

void TRatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Aggregate rows such as mean and median would otherwise count as further samples. A run
        // without iterations would divide by zero below.
        if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0)
            continue;
        // Rebuilds the name from its parts, so that all repetitions share one key and options such
        // as the repetition count stay out of it: "BM_StateChange" with arguments "1" becomes
        // "BM_StateChange/1", as the ratios spell it.
        std::string name = run.run_name.function_name;
        if (!run.run_name.args.empty())
            name += "/" + run.run_name.args;
        auto& figures = FSamples[name];
        // A program started and timed by hand has only the manual time; in-process work is
        // judged by its CPU time, which a loaded machine disturbs less than the wall clock.
        const double seconds
            = run.run_name.time_type == "manual_time" ? run.real_accumulated_time : run.cpu_accumulated_time;
        // The accumulated time covers the whole run: 0.05 s over 1000 iterations is stored as
        // 0.00005.
        figures[""].push_back(seconds / static_cast<double>(run.iterations));
        for (const auto& [counter, value] : run.counters)
            figures[counter].push_back(value.value);
    }
}

// The pointer leads into FSamples and is not owned by the caller. An unknown benchmark or counter
// gives nullptr, which Finalize prints as not measured, for instance when a filter left the
// benchmark out.
const std::vector<double>* TRatioReporter::Samples(const std::string& name, const std::string& counter) const
{
    const auto figures = FSamples.find(name);
    if (figures == FSamples.end())
        return nullptr;
    const auto samples = figures->second.find(counter);
    return samples == figures->second.end() || samples->second.empty() ? nullptr : &samples->second;
}

void TRatioReporter::Finalize()
{
    ConsoleReporter::Finalize();
    std::printf("\nSide by side: median (interquartile range) of the repetitions, ratio of the medians\n");
    for (const TRatio& ratio : FRatios) {
        const auto* numerator = Samples(ratio.Numerator, ratio.Counter);
        // Standing in the numerator for an absent denominator lets one null check serve both kinds
        // of row.
        const auto* denominator
            = ratio.Denominator.empty() ? numerator : Samples(ratio.Denominator, ratio.Counter);
        if (numerator == nullptr || denominator == nullptr) {
            std::printf("  %-44s not measured in this run\n", ratio.Label.c_str());
            continue;
        }
        const double median = Quantile(*numerator, 0.5);
        std::string goal;
        if (ratio.Denominator.empty()) {
            if (ratio.Goal > 0)
                goal = " (goal <= " + Format(ratio.Goal, ratio.Counter)
                    + (median <= ratio.Goal ? ": met)" : ": NOT met)");
            std::printf("  %-44s %s%s, %zu repetitions\n", ratio.Label.c_str(),
                Describe(*numerator, ratio.Counter).c_str(), goal.c_str(), numerator->size());
            continue;
        }
        // Divides the two medians rather than pairing repetitions, so the sides may have different
        // sample counts. Example: 3 ms against 4 ms gives 0.75x, which meets a goal of 0.8.
        const double value = median / Quantile(*denominator, 0.5);
        if (ratio.Goal > 0) {
            char text[64];
            std::snprintf(text, sizeof text, " (goal <= %.2fx: %s)", ratio.Goal,
                value <= ratio.Goal ? "met" : "NOT met");
            goal = text;
        }
        std::printf("  %-44s %.2fx%s  %s against %s, %zu/%zu repetitions\n", ratio.Label.c_str(), value,
            goal.c_str(), Describe(*numerator, ratio.Counter).c_str(),
            Describe(*denominator, ratio.Counter).c_str(), numerator->size(), denominator->size());
    }
    std::fflush(stdout);
}

int RunInterleaved(int argc, char** argv, std::vector<TRatio> ratios, int repetitions)
{
    // The argument list points into these strings, so they must stay alive and unmoved while it is
    // in use.
    std::vector<std::string> defaults { "--benchmark_enable_random_interleaving=true",
        "--benchmark_repetitions=" + std::to_string(repetitions), "--benchmark_min_time=0.05" };
    std::vector<char*> arguments { argv[0] };
    for (std::string& option : defaults)
        arguments.push_back(option.data());
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    int count = static_cast<int>(arguments.size());
    // Initialize removes the options it knows and lowers count; whatever is left is unrecognised
    // and ends the run before anything is measured.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    TRatioReporter reporter(std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

} // namespace Lumento::Bench
