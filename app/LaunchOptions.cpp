#include "app/LaunchOptions.h"

#include <charconv>
#include <cstring>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

}  // namespace

const char* LaunchOptions::HelpText() {
    return "Usage: tidehold [flags]\n"
           "  --headless          run without a window (fixed time step)\n"
           "  --frames N          number of frames to run (headless default 600)\n"
           "  --minutes M         run M minutes of game time instead of a frame count\n"
           "  --fixed-dt S        seconds per frame in headless runs (default 0.016667)\n"
           "  --seed S            seed of the random source (default 12345)\n"
           "  --data-dir DIR      folder of the saved state (default $XDG_DATA_HOME/tidehold)\n"
           "  --content DIR       content folder to read (default: the installed or source content)\n"
           "  --report FILE       write a JSON summary of the run at exit\n"
           "  --screenshot FILE   save a PNG of the last frame (window mode)\n"
           "  --bot               let the play bot steer (not in this build yet)\n"
           "  --input FILE        replay recorded input\n"
           "  --check-content     load every scene, prefab and asset and report errors\n"
           "  --help              show this text\n";
}

bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = "Flag " + flag + " needs a value (see --help)";
                return false;
            }
            into = argv[++i];
            return true;
        };
        std::string v;
        if (flag == "--headless") {
            out.isHeadless = true;
        } else if (flag == "--check-content") {
            out.isCheckContent = true;
        } else if (flag == "--help" || flag == "-h") {
            out.isHelp = true;
        } else if (flag == "--bot") {
            // The bot follows the quest panel and the guide line, which come
            // with the quest chain; until then the flag is refused plainly.
            error = "--bot: the play bot is not part of this build yet; use --input FILE to script a run";
            return false;
        } else if (flag == "--frames") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.frames) || out.frames <= 0) {
                error = "--frames needs a positive whole number, got '" + v + "'";
                return false;
            }
        } else if (flag == "--minutes") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.minutes) || out.minutes <= 0) {
                error = "--minutes needs a positive number, got '" + v + "'";
                return false;
            }
        } else if (flag == "--fixed-dt") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.fixedDt) || !(out.fixedDt > 0) || out.fixedDt > 1) {
                error = "--fixed-dt needs seconds in (0, 1], got '" + v + "'";
                return false;
            }
        } else if (flag == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.seed)) {
                error = "--seed needs a whole number, got '" + v + "'";
                return false;
            }
        } else if (flag == "--data-dir") {
            if (!value(v)) return false;
            out.dataDir = v;
        } else if (flag == "--content") {
            if (!value(v)) return false;
            out.contentDir = v;
        } else if (flag == "--report") {
            if (!value(v)) return false;
            out.reportFile = v;
        } else if (flag == "--screenshot") {
            if (!value(v)) return false;
            out.screenshotFile = v;
        } else if (flag == "--input") {
            if (!value(v)) return false;
            out.inputFile = v;
        } else if (flag == "--kill-after-writes") {
            // For testers, not in --help: the kill test stops the program at each point
            // where it saves, to show that a relaunch loses nothing.
            if (!value(v)) return false;
            if (!ParseNumber(v, out.killAfterWrites) || out.killAfterWrites <= 0) {
                error = "--kill-after-writes needs a positive whole number, got '" + v + "'";
                return false;
            }
        } else {
            error = "Unknown flag '" + flag + "' (see --help)";
            return false;
        }
    }
    return true;
}

}  // namespace app
