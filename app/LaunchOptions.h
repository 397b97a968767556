#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace app {

// What the command line asked for.
struct LaunchOptions {
    bool isHeadless = false;
    bool isCheckContent = false;
    bool isHelp = false;
    bool isBot = false;
    int frames = 0;            // 0: until quit (window) or 600 (headless)
    double minutes = 0;        // run length in minutes of game time, instead of frames
    float fixedDt = 1.0f / 60;  // seconds per frame in headless runs
    uint64_t seed = 12345;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    std::optional<std::string> reportFile;
    std::optional<std::string> screenshotFile;
    std::optional<std::string> inputFile;
    int killAfterWrites = 0;   // testers only: SIGKILL right after this many committed writes

    // Parses argv. On a bad flag returns false and sets error to one line.
    static bool Parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error);
    static const char* HelpText();
};

}  // namespace app
