#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asked for.
struct LaunchOptions {
    bool isHeadless = false;
    bool isCheckContent = false;
    bool isHelp = false;
    bool isBot = false;
    int frames = 0;             // 0: until quit (window) or 600 (headless)
    double minutes = 0;         // run length in minutes of game time, instead of frames
    float fixedDt = 1.0f / 60;  // seconds per frame in headless runs
    uint64_t seed = 12345;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> reportFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> inputFile;
    // Testers only: tasks the bot plays in turn instead of the quest chain
    // (each --bot-task or --bot-goal adds one); the run ends once the last
    // is done.
    struct BotTask {
        enum class Kind { Reach, Gather, Pay, Open, Unlock, Tap, Enter };
        Kind kind = Kind::Reach;
        // The ground point (x, z): where to go, or near which area, object
        // or locked hex.
        std::array<float, 2> point{0, 0};
        // What to gather, and how many to hold.
        std::string item;
        int count = 0;
        // The canvas elements to tap, in order.
        std::vector<std::string> buttons;
    };
    std::vector<BotTask> botTasks;
    int killAfterWrites = 0;  // testers only: SIGKILL right after this many committed writes
    int killAtFrame = 0;      // testers only: SIGKILL once this many frames have run
    // One line per second of game time is written here (docs/run-timeline.md).
    std::optional<std::string> timelineFile;
    // Testers only: the quest chain sets up no quest, so play scripts try the
    // mechanics from the level's start point.
    bool isQuestChainOff = false;
    // Testers only: the level's first wave starts as soon as waves may count,
    // without its countdown.
    bool isWaveAtOnce = false;
    // The level to start on a fresh data folder (checked against the shipped
    // levels at start, not here).
    std::optional<int> level;
    // The window's size in pixels (headless: the screen the game lays out
    // for); 0 by 0 when not asked, for the default.
    int windowWidth = 0;
    int windowHeight = 0;
    // --debug: the developer panel is open from the start (a window's F1
    // opens it too); a headless run lists the debug options only when asked.
    bool isDebug = false;

    // The most frames a run counts.
    static constexpr int kMaxFrames = 2147483647;
    // Each side --window takes, in pixels.
    static constexpr int kMinWindowSide = 64;
    static constexpr int kMaxWindowSide = 16384;
    // The farthest a bot task's point may lie from the origin on either axis.
    static constexpr float kMaxGoalCoordinate = 100000;

    // Parses argv. On a bad flag returns false and sets error to one line:
    // numbers must be finite and in their range, paths must not be empty,
    // and --minutes at --fixed-dt must come to at most kMaxFrames frames.
    static bool Parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
    static const char* HelpText();

    // The frames --minutes asks for at --fixed-dt, else --frames (0: none asked).
    int FramesToRun() const;

private:
    static bool IsValueFlag(const std::string& flag);
    static bool ParseFlag(const std::string& flag, const std::string& value, LaunchOptions& out,
                          std::string& error);
    static bool ParseBotTask(const std::string& flag, const std::string& text, LaunchOptions& out,
                             std::string& error);
    static bool ParsePoint(const std::string& text, std::array<float, 2>& point);
    static bool ParseWindowSize(const std::string& text, LaunchOptions& out, std::string& error);
};

}  // namespace app
