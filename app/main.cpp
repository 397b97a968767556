// The tidehold program: reads the command line, finds the content, and runs
// the game in a window (the desktop front end) or headless.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <optional>

#include "app/GameSession.h"
#include "app/LaunchOptions.h"
#include "app/RunReport.h"
#include "app/RunTimeline.h"
#include "bot/PlayBot.h"
#include "bot/QuestChainSource.h"
#include "bot/TaskQuestSource.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ContentCheck.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/front/DesktopFrontEnd.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputService.h"
#include "engine/world/camera/Camera.h"
#include "game/controllers/LevelContentCheck.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/quests/QuestsManager.h"
#include "game/tools/GameSettingsData.h"
#include "engine/front/DeveloperPanel.h"
#include "engine/core/DebugOptionsRegistry.h"
#include "game/utility/debug_options/DebugPanelInitializer.h"

namespace {

namespace fs = std::filesystem;

// The content folder: the one named on the command line, else the one
// installed beside the program, else the source tree's.
std::optional<fs::path> FindContent(const app::LaunchOptions& options, const char* argv0) {
    std::error_code ec;
    if (options.contentDir) {
        if (fs::is_directory(*options.contentDir, ec)) return fs::path(*options.contentDir);
        return std::nullopt;
    }
    const fs::path exeDir = fs::weakly_canonical(fs::path(argv0), ec).parent_path();
    for (const fs::path& candidate :
         {exeDir / "content", exeDir / ".." / "share" / "tidehold" / "content"})
        if (fs::is_directory(candidate / "scenes", ec)) return candidate;
    if (fs::is_directory(TIDEHOLD_SOURCE_CONTENT, ec)) return fs::path(TIDEHOLD_SOURCE_CONTENT);
    return std::nullopt;
}

// Exit code of a run the bot stopped because it was stuck.
constexpr int kBotStuckExit = 3;

// Where the bot learns its quests: the testers' tasks, else the game's
// quest chain.
std::unique_ptr<bot::QuestSource> MakeBotQuestSource(const app::LaunchOptions& options) {
    if (options.botTasks.empty()) return std::make_unique<bot::QuestChainSource>();
    using Kind = app::LaunchOptions::BotTask::Kind;
    using TaskKind = bot::TaskQuestSource::Task::Kind;
    std::vector<bot::TaskQuestSource::Task> tasks;
    for (const app::LaunchOptions::BotTask& given : options.botTasks) {
        bot::TaskQuestSource::Task task;
        task.kind = given.kind == Kind::Gather   ? TaskKind::Gather
                    : given.kind == Kind::Pay    ? TaskKind::Pay
                    : given.kind == Kind::Open   ? TaskKind::Open
                    : given.kind == Kind::Unlock ? TaskKind::Unlock
                    : given.kind == Kind::Tap    ? TaskKind::Tap
                    : given.kind == Kind::Enter  ? TaskKind::Enter
                                                 : TaskKind::Reach;
        task.point = engine::Vector3(given.point[0], 0, given.point[1]);
        task.item = given.item;
        task.count = given.count;
        task.buttons = given.buttons;
        tasks.push_back(std::move(task));
    }
    return std::make_unique<bot::TaskQuestSource>(std::move(tasks));
}

// With --bot, the bot plays from the next frame on.
bot::PlayBot* InstallBot(const app::LaunchOptions& options, engine::Runtime& runtime) {
    if (!options.isBot) return nullptr;
    return &bot::PlayBot::Install(runtime, MakeBotQuestSource(options));
}

// The run's exit code once the report is written (or failed to be): a report
// or timeline that could not be written fails the run.
int ExitCode(const bot::PlayBot* bot, bool isReportWritten, const app::RunTimeline* timeline) {
    if (bot && bot->GetOutcome() == bot::PlayBot::Outcome::Stuck) return kBotStuckExit;
    return isReportWritten && !(timeline && timeline->IsFailed()) ? 0 : 1;
}

// With --kill-at-frame, --report shows what the run held in memory at the kill,
// for the check that the relaunch finds the same in the store.
void WriteReportBeforeFrameKill(const app::LaunchOptions& options, app::GameSession& session) {
    if (!options.reportFile || options.killAtFrame <= 0) return;
    session.SetBeforeFrameKill([&options, &session](int frames) {
        app::RunReport::Write(*options.reportFile, session.GetRuntime(), frames);
    });
}

// With --timeline, the file opened at start is written from the first frame on.
const app::RunTimeline* InstallTimeline(const app::LaunchOptions& options,
                                        app::RunTimeline::File& timeline,
                                        engine::Runtime& runtime) {
    if (!timeline) return nullptr;
    return &app::RunTimeline::Install(runtime, std::move(timeline), *options.timelineFile);
}

int RunHeadless(const app::LaunchOptions& options, const fs::path& content,
                app::RunTimeline::File timeline) {
    // A malformed script stops the run before it starts.
    engine::InputReplay replay;
    const bool hasReplay = options.inputFile && replay.LoadFile(*options.inputFile);
    if (options.inputFile && !hasReplay) return 1;
    app::GameSession session(options, content);
    WriteReportBeforeFrameKill(options, session);
    game::QuestsManager::SetIsChainSwitchedOff(options.isQuestChainOff);
    game::EnemyWavesManager::SetIsWaveAtOnce(options.isWaveAtOnce);
    // Headless, the debug options are listed only when asked for.
    if (game::DebugPanelInitializer::RunTimeInitialize(options.isDebug))
        engine::DebugOptionsRegistry::Current().SetOptedIn(true);
    if (!session.Boot()) return 1;
    if (options.screenshotFile)
        engine::Log::Warning(
            "--screenshot needs a window; a headless run draws nothing, so none is saved");
    const app::RunTimeline* writer = InstallTimeline(options, timeline, session.GetRuntime());
    bot::PlayBot* bot = InstallBot(options, session.GetRuntime());
    // The bot runs until the chain ends or it is stuck, unless a length is given.
    const int defaultFrames = bot ? app::LaunchOptions::kMaxFrames : 600;
    const int frames = options.FramesToRun() > 0 ? options.FramesToRun() : defaultFrames;
    const int step = std::max(1, frames / 10);
    int ran = 0;
    for (; ran < frames && !session.GetRuntime().IsQuitRequested(); ++ran) {
        if (hasReplay) replay.Advance(engine::InputService::Current(), options.fixedDt);
        session.RunFrame(options.fixedDt);
        if ((ran + 1) % step == 0 && frames >= 6000)
            engine::Log::Info("Frame " + std::to_string(ran + 1) + " of " + std::to_string(frames));
    }
    session.Quit();
    const bool isReportWritten =
        !options.reportFile ||
        app::RunReport::Write(*options.reportFile, session.GetRuntime(), ran);
    return ExitCode(bot, isReportWritten, writer);
}

int RunWindow(const app::LaunchOptions& options, const fs::path& content,
              app::RunTimeline::File timeline) {
    // A malformed script stops the run before it starts, as headless.
    if (options.inputFile && !engine::InputReplay().LoadFile(*options.inputFile)) return 1;
    if (!engine::front::DesktopFrontEnd::HasDisplay()) {
        std::cerr << "No display found (DISPLAY and WAYLAND_DISPLAY are unset, SDL_VIDEODRIVER is "
                     "not offscreen).\n"
                  << "Run the game without a window instead: tidehold --headless\n";
        return 1;
    }
    app::GameSession session(options, content);
    WriteReportBeforeFrameKill(options, session);
    game::QuestsManager::SetIsChainSwitchedOff(options.isQuestChainOff);
    game::EnemyWavesManager::SetIsWaveAtOnce(options.isWaveAtOnce);
    // In a window the panel waits for F1, or is open at once with --debug.
    if (game::DebugPanelInitializer::RunTimeInitialize(true) && options.isDebug) {
        engine::front::DeveloperPanel::Instance().SetOpen(true);
        engine::DebugOptionsRegistry::Current().SetOptedIn(true);
    }
    if (!session.Boot()) return 1;
    engine::front::DesktopFrontEnd::Settings settings;
    settings.frames = options.FramesToRun();
    if (options.windowWidth > 0 && options.windowHeight > 0) {
        settings.window.width = options.windowWidth;
        settings.window.height = options.windowHeight;
    }
    settings.screenshotFile = options.screenshotFile;
    settings.inputFile = options.inputFile;
    std::optional<fs::path> dataDir;
    if (options.dataDir) dataDir = *options.dataDir;
    settings.screenshotFolder =
        engine::SqlitePreferencesStore::DefaultPath(dataDir).parent_path().string();
    settings.offscreenDeltaSeconds = options.fixedDt;
    const app::RunTimeline* writer = InstallTimeline(options, timeline, session.GetRuntime());
    bot::PlayBot* bot = InstallBot(options, session.GetRuntime());
    engine::front::DesktopFrontEnd front;
    const int ran = front.Run(session.GetRuntime(), settings);
    session.Quit();
    if (ran < 0) {
        std::cerr << "The game window cannot be opened (see the error above); "
                  << "run without a window instead: tidehold --headless\n";
        return 1;
    }
    const bool isReportWritten =
        !options.reportFile ||
        app::RunReport::Write(*options.reportFile, session.GetRuntime(), ran);
    return ExitCode(bot, isReportWritten, writer);
}

}  // namespace

int main(int argc, char** argv) {
    app::LaunchOptions options;
    std::string error;
    if (!app::LaunchOptions::Parse(argc, argv, options, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (options.isHelp) {
        std::cout << app::LaunchOptions::HelpText();
        return 0;
    }
    const std::optional<fs::path> content = FindContent(options, argv[0]);
    if (!content) {
        std::cerr << "Content folder not found"
                  << (options.contentDir ? ": '" + *options.contentDir + "' is not a folder"
                                         : std::string())
                  << '\n';
        return 2;
    }
    // Recorded taps land on the screen the camera draws.
    engine::InputReplay::SetScreenSizeSource([] {
        if (!engine::Runtime::HasCurrent()) return engine::Vector2(0, 0);
        return engine::Vector2(static_cast<float>(engine::Camera::ScreenWidth()),
                               static_cast<float>(engine::Camera::ScreenHeight()));
    });
    // Recorded input plays from the start of play: the boot's loading screen
    // takes none, and a script need not know how long loading lasts.
    engine::InputReplay::SetClockGate([] {
        return engine::Runtime::HasCurrent() &&
               engine::Runtime::Current().ActiveScene().Name() != "Boot";
    });
    if (options.isCheckContent) {
        // What a launch loads first: the boot scene, the play scene it loads,
        // and the game settings.
        const auto needs = engine::ContentCheck::Needs()
                               .Scene("Boot")
                               .Scene("Game Scene")
                               .Asset<game::GameSettingsData>(game::GameSettingsData::kResourcePath)
                               .Check(game::LevelContentCheck::Run);
        const engine::ContentCheck::Result r = engine::ContentCheck::Run(*content, needs);
        std::cout << "Checked " << r.filesChecked << " content files in " << content->string()
                  << ": " << r.errors << (r.errors == 1 ? " error" : " errors") << '\n';
        return r.errors == 0 ? 0 : 1;
    }
    // Refused like a bad flag, before the data folder is touched.
    if (!app::GameSession::CheckLevelStart(options, *content, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    // An unwritable timeline is refused like a bad flag, before the run starts.
    app::RunTimeline::File timeline;
    if (options.timelineFile &&
        !(timeline = app::RunTimeline::Open(*options.timelineFile, error))) {
        std::cerr << error << '\n';
        return 2;
    }
    if (!options.isHeadless) return RunWindow(options, *content, std::move(timeline));
    return RunHeadless(options, *content, std::move(timeline));
}
