#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/IslandRun.h"
#include "engine/core/Scene.h"

// What one frame of the game costs in the steady state, as a player's machine
// runs it headless: the first island as it ships with nobody at the controls
// (quiet), and the same island with ten times its trees, rocks and
// collectables (heavy). Each run boots the game, plays 600 frames to settle,
// then measures frames 600 to 1200. Heap allocations are counted over the
// measured frames; any at all fails the benchmark and the program's exit
// status. Instructions per frame: tools/frame-instructions.sh.

namespace {

constexpr int kSettleFrames = 600;
constexpr int kMeasuredFrames = 600;

bool hasFailedCheck = false;

// Kept out of line so that an instruction count can be limited to it
// (callgrind --toggle-collect).
__attribute__((noinline)) void MeasureFrames(benchsupport::IslandRun& run,
                                             benchmark::State& state) {
    for (auto _ : state) run.Frame();
}

void RunIslandFrames(benchmark::State& state, int sceneryFactor) {
    benchsupport::IslandRun run(sceneryFactor);
    run.RunUntilFrame(kSettleFrames);
    if (!run.IsBooted() || !run.IsOnIsland()) {
        state.SkipWithError("the first island did not load within the settling frames");
        hasFailedCheck = true;
        return;
    }
    if (sceneryFactor > 1 && run.AddedObjects() == 0) {
        // Measuring the quiet island under the heavy one's name would pass unseen.
        state.SkipWithError("the heavier island added nothing: its level was not found");
        hasFailedCheck = true;
        return;
    }
    std::vector<engine::GameObject*> objects;
    run.GetRuntime().ActiveScene().CollectObjects(objects);
    state.counters["objects"] = static_cast<double>(objects.size());
    const benchsupport::AllocationCounter allocations;
    MeasureFrames(run, state);
    const uint64_t count = allocations.Count();
    state.counters["allocations"] = static_cast<double>(count);
    state.counters["frames"] = static_cast<double>(state.iterations());
    if (count > 0) {
        const std::string message =
            std::to_string(count) + " heap allocations in frames " + std::to_string(kSettleFrames) +
            "-" + std::to_string(run.FrameCount()) + " (the steady state allows none)";
        state.SkipWithError(message.c_str());
        hasFailedCheck = true;
    }
}

void BM_QuietIslandFrame(benchmark::State& state) {
    RunIslandFrames(state, 1);
}
void BM_HeavyIslandFrame(benchmark::State& state) {
    RunIslandFrames(state, 10);
}

BENCHMARK(BM_QuietIslandFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeavyIslandFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace

// The program's own main, so that a failed allocation check fails the run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (hasFailedCheck)
        std::fprintf(stderr,
                     "bench_game: a frame benchmark's check failed (see the errors above)\n");
    return hasFailedCheck ? 1 : 0;
}
