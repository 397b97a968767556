/*
 * Turns the command line into a LaunchOptions value, or into one error line for the first thing
 * that is wrong with it. Parse walks argv, asks IsValueFlag whether a flag takes the next
 * argument, and hands the pair to ParseFlag, which sets plain switches itself and sends values
 * through the typed parsers. Rules that span several flags are checked after the loop, because
 * flags may come in any order. Flags accepted before a bad one stay set in the output, so it is
 * only partly filled when Parse returns false.
 */
#include "app/LaunchOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use, so success also requires that it
    // stopped at the very end. For "12abc" it stores 12 in out and stops at 'a', and the result is
    // false even though out has changed. Empty text, leading spaces and a leading '+' are refused
    // as well.
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

// A whole number from low to high (from_chars refuses what its type cannot hold).
template <class T>
bool ParseWhole(const std::string& flag, const std::string& text, T low, T high, T& out,
                std::string& error) {
    // Parsed into a local because ParseNumber can store a number and still refuse the text; this
    // way out keeps its earlier value on failure.
    T parsed{};
    if (ParseNumber(text, parsed) && parsed >= low && parsed <= high) {
        out = parsed;
        return true;
    }
    error = flag + " needs a whole number from " + std::to_string(low) + " to " +
            std::to_string(high) + ", got '" + text + "'";
    return false;
}

// NaN and the infinities are refused along with what lies outside (low, high].
template <class T>
bool ParseAbove(const std::string& flag, const std::string& text, T low, T high, T& out,
                const std::string& expected, std::string& error) {
    T parsed{};
    // The low end is excluded and the high end included: for --fixed-dt, 0 is refused and 1 is
    // accepted. Refusing 0 there also keeps MinuteFrames from dividing by zero.
    if (ParseNumber(text, parsed) && std::isfinite(parsed) && parsed > low && parsed <= high) {
        out = parsed;
        return true;
    }
    error = flag + " needs " + expected + ", got '" + text + "'";
    return false;
}

// An empty path would mean the working folder, or no file at all.
bool ParsePath(const std::string& flag, const std::string& text, const char* what,
               std::optional<std::string>& out, std::string& error) {
    if (text.empty()) {
        error = flag + " needs " + what + ", got an empty text";
        return false;
    }
    out = text;
    return true;
}

std::string NumberText(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// Rounds up, so a run covers at least the minutes asked for: 0.001 minutes at a step of 0.25 is
// 0.24 frames and becomes 1. The result stays a double so that Parse can compare even a huge count
// with kMaxFrames before anything is cast to int.
double MinuteFrames(double minutes, float fixedDt) {
    return std::ceil(minutes * 60.0 / fixedDt);
}

}  // namespace

// The text is written by hand and not built from the flags that ParseFlag knows, so a new public
// flag has to be added in both places.
const char* LaunchOptions::HelpText() {
    return "Usage: tidehold [flags]\n"
           "  --headless          run without a window (fixed time step)\n"
           "  --frames N          number of frames to run (headless default 600)\n"
           "  --minutes M         run M minutes of game time instead of a frame count\n"
           "  --fixed-dt S        seconds per frame in headless runs (default 0.016667)\n"
           "  --seed S            seed of the random source (default 12345)\n"
           "  --data-dir DIR      folder of the saved state (default $XDG_DATA_HOME/tidehold)\n"
           "  --content DIR       content folder to read (default: the installed or source "
           "content)\n"
           "  --report FILE       write a JSON summary of the run at exit\n"
           "  --timeline FILE     write a JSON line per second of game time (items, quest,\n"
           "                      villagers, enemies, wave, frame time; tools/plot-run.py "
           "draws it)\n"
           "  --screenshot FILE   save a PNG of the last frame (window mode)\n"
           "  --bot               let the play bot play the quest chain (exit 3 when it is stuck)\n"
           "  --input FILE        replay recorded input\n"
           "  --level N           start level N (0 is the first) on a fresh data folder, for "
           "testing\n"
           "  --window WxH        window size in pixels, 64 to 16384 a side (headless: the "
           "screen the\n"
           "                      game lays out for; default 1280x720 window, 1920x1080 "
           "headless)\n"
           "  --check-content     load every scene, prefab and asset and report errors\n"
           "  --debug             open the developer panel at start (F1 opens and closes it)\n"
           "  --help              show this text\n";
}

int LaunchOptions::FramesToRun() const {
    // Minutes win when --frames was given too. The cast relies on Parse having limited the count
    // to kMaxFrames; options filled in another way need the same limit. For example, 2 minutes at
    // a step of 0.5 give 240 frames.
    if (minutes > 0) return static_cast<int>(MinuteFrames(minutes, fixedDt));
    return frames;
}

bool LaunchOptions::Parse(int argc, const char* const* argv, LaunchOptions& out,
                          std::string& error) {
    // Starts at 1 because argv[0] is the program's name. A flag given twice keeps its last value,
    // except that bot tasks add up.
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        std::string v;
        if (IsValueFlag(flag)) {
            if (i + 1 >= argc) {
                error = "Flag " + flag + " needs a value (see --help)";
                return false;
            }
            // Whatever follows is taken as the value, even when it begins with a dash, which is
            // what lets --bot-goal accept -3,4. The extra increment keeps the value from being
            // read as the next flag.
            v = argv[++i];
        }
        if (!ParseFlag(flag, v, out, error)) return false;
    }
    // With at least one task the bot does not need the quest chain, so --quests-off is refused
    // only when the task list is empty.
    if (out.isBot && out.isQuestChainOff && out.botTasks.empty()) {
        error = "--bot plays the quest chain, which --quests-off keeps idle; give it a --bot-task";
        return false;
    }
    if (out.isBot && out.inputFile) {
        error = "--bot and --input both steer the hero; give one of them";
        return false;
    }
    // Checked here because the count depends on two flags. The negated comparison refuses an
    // infinite count, and would refuse NaN too, since NaN fails every ordered comparison.
    if (out.minutes > 0 && !(MinuteFrames(out.minutes, out.fixedDt) <= kMaxFrames)) {
        error = "--minutes " + NumberText(out.minutes) + " at --fixed-dt " +
                NumberText(out.fixedDt) + " would run more than " + std::to_string(kMaxFrames) +
                " frames";
        return false;
    }
    return true;
}

// This list must agree with the branches of ParseFlag that read v. A value flag missing here would
// get an empty value, and its argument would then be parsed as a flag; a plain switch added here
// would swallow the argument after it.
bool LaunchOptions::IsValueFlag(const std::string& flag) {
    static const char* const kFlags[] = {
        "--frames",   "--minutes",           "--fixed-dt", "--seed",
        "--data-dir", "--content",           "--report",   "--screenshot",
        "--input",    "--kill-after-writes", "--level",    "--window",
        "--bot-goal", "--bot-task",          "--timeline", "--kill-at-frame"};
    for (const char* known : kFlags)
        if (flag == known) return true;
    return false;
}

// The value is empty for flags that IsValueFlag does not list. Plain switches fall through to the
// final return, while most value flags return their parser's result directly.
bool LaunchOptions::ParseFlag(const std::string& flag, const std::string& v, LaunchOptions& out,
                              std::string& error) {
    if (flag == "--headless") {
        out.isHeadless = true;
    } else if (flag == "--check-content") {
        out.isCheckContent = true;
    } else if (flag == "--help" || flag == "-h") {
        out.isHelp = true;
    } else if (flag == "--bot") {
        out.isBot = true;
    } else if (flag == "--bot-goal" || flag == "--bot-task") {
        // For testers, not in --help: the bot plays one task (--bot-goal X,Z
        // is reach:X,Z) instead of the chain.
        if (!ParseBotTask(flag, flag == "--bot-goal" ? "reach:" + v : v, out, error)) return false;
        // A task switches the bot on by itself, so the --bot checks in Parse, such as the clash
        // with --input, apply here too.
        out.isBot = true;
    } else if (flag == "--frames") {
        // Starts at 1 because 0 in this field means that no frame count was asked for.
        return ParseWhole(flag, v, 1, kMaxFrames, out.frames, error);
    } else if (flag == "--minutes") {
        // Any finite positive number passes here; the real upper limit depends on --fixed-dt,
        // which may come later on the command line, so Parse applies it at the end.
        return ParseAbove(flag, v, 0.0, std::numeric_limits<double>::max(), out.minutes,
                          "a positive number of minutes", error);
    } else if (flag == "--fixed-dt") {
        return ParseAbove(flag, v, 0.0f, 1.0f, out.fixedDt, "seconds in (0, 1]", error);
    } else if (flag == "--seed") {
        return ParseWhole(flag, v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), out.seed,
                          error);
    } else if (flag == "--data-dir") {
        return ParsePath(flag, v, "a folder", out.dataDir, error);
    } else if (flag == "--content") {
        return ParsePath(flag, v, "a folder", out.contentDir, error);
    } else if (flag == "--report") {
        return ParsePath(flag, v, "a file name", out.reportFile, error);
    } else if (flag == "--timeline") {
        return ParsePath(flag, v, "a file name", out.timelineFile, error);
    } else if (flag == "--screenshot") {
        return ParsePath(flag, v, "a file name", out.screenshotFile, error);
    } else if (flag == "--input") {
        return ParsePath(flag, v, "a file name", out.inputFile, error);
    } else if (flag == "--level") {
        // Read into a plain int first, since the field is an optional: 0 is a real level and has
        // to differ from no level asked for.
        int level = 0;
        if (!ParseWhole(flag, v, 0, std::numeric_limits<int>::max(), level, error)) return false;
        out.level = level;
    } else if (flag == "--window") {
        return ParseWindowSize(v, out, error);
    } else if (flag == "--quests-off") {
        // For testers, not in --help: the play scripts walk the level from its
        // start point, where the quest chain would put the hero in the hut.
        out.isQuestChainOff = true;
    } else if (flag == "--wave-at-once") {
        // For testers, not in --help: the wave checks start a wave without
        // waiting out its countdown.
        out.isWaveAtOnce = true;
    } else if (flag == "--debug") {
        out.isDebug = true;
    } else if (flag == "--kill-after-writes") {
        // For testers, not in --help: the kill test stops the program at each point
        // where it saves, to show that a relaunch loses nothing.
        return ParseWhole(flag, v, 1, kMaxFrames, out.killAfterWrites, error);
    } else if (flag == "--kill-at-frame") {
        // For testers, not in --help: the frame kill test stops the program
        // between two frames anywhere in a run, whether or not it was saving.
        return ParseWhole(flag, v, 1, kMaxFrames, out.killAtFrame, error);
    } else {
        // Stray words without a dash end up here too, and so does the joined form "--frames=10",
        // because flags are compared as whole texts.
        error = "Unknown flag '" + flag + "' (see --help)";
        return false;
    }
    return true;
}

// Two finite numbers around one comma, x then z: "12.5,-3".
bool LaunchOptions::ParsePoint(const std::string& text, std::array<float, 2>& point) {
    // Splits at the first comma, so "1,2,3" leaves "2,3" for z, which ParseNumber refuses. The
    // finite checks are needed beside the range checks: NaN compares false with the limit and
    // would otherwise pass.
    const size_t comma = text.find(',');
    float x = 0, z = 0;
    if (comma == std::string::npos || !ParseNumber(text.substr(0, comma), x) ||
        !ParseNumber(text.substr(comma + 1), z) || !std::isfinite(x) || !std::isfinite(z) ||
        std::abs(x) > kMaxGoalCoordinate || std::abs(z) > kMaxGoalCoordinate)
        return false;
    point = {x, z};
    return true;
}

// reach:X,Z, pay:X,Z, open:X,Z, unlock:X,Z, enter:X,Z, gather:ITEM:COUNT or
// tap:NAME,NAME...
bool LaunchOptions::ParseBotTask(const std::string& flag, const std::string& text,
                                 LaunchOptions& out, std::string& error) {
    const size_t colon = text.find(':');
    const std::string kind = text.substr(0, colon);
    // Without a colon the whole text is the kind and the rest is empty. The case is handled apart
    // because npos + 1 wraps to 0, which would make the rest the whole text again.
    const std::string rest = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    BotTask task;
    // Stays false for an unknown kind, so that ends in the same error as a malformed value.
    bool isRead = false;
    if (kind == "reach" || kind == "pay" || kind == "open" || kind == "unlock" || kind == "enter") {
        task.kind = kind == "reach"    ? BotTask::Kind::Reach
                    : kind == "pay"    ? BotTask::Kind::Pay
                    : kind == "open"   ? BotTask::Kind::Open
                    : kind == "unlock" ? BotTask::Kind::Unlock
                                       : BotTask::Kind::Enter;
        isRead = ParsePoint(rest, task.point);
    } else if (kind == "tap") {
        // Names split by commas; each must name something.
        task.kind = BotTask::Kind::Tap;
        isRead = !rest.empty();
        // The <= gives a trailing comma one more round: for "A," the second round starts at 2, the
        // text's size, finds an empty name and refuses the task. For "A,B" the rounds read A from
        // 0 and B from 2, then from becomes 4 and the loop ends.
        for (size_t from = 0; isRead && from <= rest.size();) {
            const size_t comma = std::min(rest.find(',', from), rest.size());
            const std::string name = rest.substr(from, comma - from);
            isRead = !name.empty();
            task.buttons.push_back(name);
            from = comma + 1;
        }
    } else if (kind == "gather") {
        task.kind = BotTask::Kind::Gather;
        // Splits at the last colon, so an item name may itself hold colons: "a:b:3" is 3 of "a:b".
        const size_t second = rest.rfind(':');
        task.item = rest.substr(0, second);
        isRead = second != std::string::npos && !task.item.empty() &&
                 ParseNumber(rest.substr(second + 1), task.count) && task.count >= 1;
    }
    if (isRead) {
        out.botTasks.push_back(task);
        return true;
    }
    // ParseFlag put "reach:" in front of a --bot-goal value, so the error quotes only the part the
    // user typed.
    const std::string given = flag == "--bot-goal" ? rest : text;
    error = flag == "--bot-goal"
                ? "--bot-goal needs X,Z: two numbers from -" + NumberText(kMaxGoalCoordinate) +
                      " to " + NumberText(kMaxGoalCoordinate) + " around a comma, got '" + given +
                      "'"
                : "--bot-task needs reach:X,Z, pay:X,Z, open:X,Z, unlock:X,Z, enter:X,Z, "
                  "tap:NAME,... or "
                  "gather:ITEM:COUNT (a "
                  "count of "
                  "at least 1), got '" +
                      given + "'";
    return false;
}

// Width and height as digits around one 'x', nothing else: no sign, space or
// unit, so "800x1280" and never "+800x1280" or "800 x 1280".
bool LaunchOptions::ParseWindowSize(const std::string& text, LaunchOptions& out,
                                    std::string& error) {
    // Splits at the first 'x'; in "800x600x2" the height would be "600x2", which fails the digits
    // test. Digits too many for an int are refused by ParseNumber before the range is looked at.
    const size_t x = text.find('x');
    const auto isDigits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    int width = 0, height = 0;
    if (x != std::string::npos) {
        const std::string w = text.substr(0, x), h = text.substr(x + 1);
        if (isDigits(w) && isDigits(h) && ParseNumber(w, width) && ParseNumber(h, height) &&
            width >= kMinWindowSide && width <= kMaxWindowSide && height >= kMinWindowSide &&
            height <= kMaxWindowSide) {
            // Both sides are stored together, after both have passed, so a refused size leaves
            // neither changed.
            out.windowWidth = width;
            out.windowHeight = height;
            return true;
        }
    }
    error = "--window needs WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinWindowSide) +
            " to " + std::to_string(kMaxWindowSide) + ", got '" + text + "'";
    return false;
}

}  // namespace app
