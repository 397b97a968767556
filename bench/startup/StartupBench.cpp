// Start-up to the first play frame, headless: the program's session (content,
// saved state in a fresh folder, the boot scene) run frame by frame at the
// headless step until the game scene is the active one.
//
//   bench_startup                 Google Benchmark: time per start-up
//   bench_startup --once          one start-up, then prints its frame count;
//                                 bench/startup/count-instructions.sh runs
//                                 this under callgrind for instructions
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <iostream>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// A start-up that never reaches play is a failure, not a long benchmark.
constexpr int kMaxBootFrames = 600;

// Runs one start-up in `dataDir`; the frames it took, or -1 when the game
// scene never came.
int StartUpToFirstPlayFrame(const fs::path& dataDir) {
    app::LaunchOptions options;
    options.isHeadless = true;
    options.dataDir = dataDir.string();
    app::GameSession session(options, fs::path(TIDEHOLD_SOURCE_DIR) / "content");
    if (!session.Boot()) return -1;
    for (int frame = 1; frame <= kMaxBootFrames; ++frame) {
        session.RunFrame(options.fixedDt);
        if (session.GetRuntime().ActiveScene().Name() != "Boot") return frame;
    }
    return -1;
}

void BM_StartUpToFirstPlayFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            testsupport::ScratchFolder dataDir("tidehold-startup");
            state.ResumeTiming();
            frames = StartUpToFirstPlayFrame(dataDir.Path());
            state.PauseTiming();
        }
        state.ResumeTiming();
        if (frames < 0) {
            state.SkipWithError("the game scene never became active");
            break;
        }
    }
    state.counters["frames"] = frames;
}
BENCHMARK(BM_StartUpToFirstPlayFrame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--once") == 0) {
        engine::Log::SetConsoleEnabled(false);
        testsupport::ScratchFolder dataDir("tidehold-startup");
        const int frames = StartUpToFirstPlayFrame(dataDir.Path());
        if (frames < 0) {
            std::cerr << "bench_startup: the game scene never became active\n";
            return 1;
        }
        std::cout << "first play frame: " << frames << '\n';
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
