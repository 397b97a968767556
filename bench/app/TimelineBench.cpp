#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/RunTimeline.h"
#include "bench/support/AllocationCounter.h"
#include "bench/support/IslandRun.h"

// What the run timeline adds to a frame of the first island: with it
// installed, frames 600 to 1200 (ten game seconds) are measured one by one.
// A frame that writes no line must allocate nothing; the frames that write a
// line (one a second) read the game and build the line, and their
// allocations are shown per line. An allocation on any other frame, or a
// line count other than one a second, fails the benchmark and the program's
// exit status.

namespace {

constexpr int kSettleFrames = 600;
constexpr int kMeasuredFrames = 600;

bool hasFailedCheck = false;

void Fail(benchmark::State& state, const std::string& message) {
    state.SkipWithError(message.c_str());
    hasFailedCheck = true;
}

void BM_TimelineFrame(benchmark::State& state) {
    benchsupport::IslandRun run(1);
    std::string error;
    app::RunTimeline::File file = app::RunTimeline::Open("/dev/null", error);
    if (!file) return Fail(state, error);
    const app::RunTimeline& timeline =
        app::RunTimeline::Install(run.GetRuntime(), std::move(file), "/dev/null");
    run.RunUntilFrame(kSettleFrames);
    if (!run.IsBooted() || !run.IsOnIsland())
        return Fail(state, "the first island did not load within the settling frames");
    uint64_t quietAllocations = 0;
    uint64_t lineAllocations = 0;
    const int64_t linesBefore = timeline.Lines();
    for (auto _ : state) {
        const int64_t lines = timeline.Lines();
        const benchsupport::AllocationCounter allocations;
        run.Frame();
        const uint64_t count = allocations.Count();
        (timeline.Lines() > lines ? lineAllocations : quietAllocations) += count;
    }
    const int64_t written = timeline.Lines() - linesBefore;
    state.counters["lines"] = static_cast<double>(written);
    state.counters["allocationsPerLine"] =
        written > 0 ? static_cast<double>(lineAllocations) / static_cast<double>(written) : 0;
    state.counters["allocationsOtherFrames"] = static_cast<double>(quietAllocations);
    if (quietAllocations > 0)
        Fail(state, std::to_string(quietAllocations) +
                        " heap allocations on frames that wrote no line (none allowed)");
    else if (written != kMeasuredFrames / 60)
        Fail(state, "the timeline wrote " + std::to_string(written) + " lines in ten game seconds");
}

BENCHMARK(BM_TimelineFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

// The program's own main, so that a failed check fails the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (hasFailedCheck)
        std::fprintf(stderr, "bench_app: the timeline benchmark's check failed (see above)\n");
    return hasFailedCheck ? 1 : 0;
}
