/*
 * Turns a text script of timed stick, key and tap events into a list sorted by time, then feeds it
 * to the input service as a clock passes each entry. LoadFile and LoadText work alike: one pass
 * counts events, a second parses them through AddLine, and FinishLoad puts them in order. A load
 * that fails leaves no entries behind. Advance is meant to run once a frame and holds each tap
 * down until a later call. The clock gate and the screen size source are shared by all replays.
 */
#include "engine/input/InputReplay.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace engine {

// Key values are stored in one byte, which holds 0 to 255.
static_assert(static_cast<int>(Key::Count) <= 256, "a key must fit an entry's keyCode");
static_assert(sizeof(InputReplay::Entry) <= 24, "entries stay small: long scripts hold millions");

namespace {

// A static inside a function is built on first use, so the source can be set even while other
// globals are still being initialised.
std::function<Vector2()>& ScreenSizeSource() {
    static std::function<Vector2()> source;
    return source;
}

bool IsWithin(const Vector2& v, float low, float high) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x >= low && v.x <= high && v.y >= low &&
           v.y <= high;
}

std::function<bool()>& ClockGate() {
    static std::function<bool()> gate;
    return gate;
}

using LineHandler = std::function<bool(std::string_view line, int number)>;

// The line without its comment, when something is left of it.
bool HasEvent(std::string_view line) {
    // Without a '#' the whole line is examined. A carriage return counts as blank, so empty lines
    // in files with Windows line ends are skipped as well.
    return line.substr(0, line.find('#')).find_first_not_of(" \t\r") != std::string_view::npos;
}

// Hands each line of the text (without its '\n') to the handler; false when
// the handler stopped.
bool ForEachLineOf(std::string_view text, const LineHandler& onLine) {
    int number = 0;
    // Empty lines are handed on and numbered too, so error messages point at the right line. "a",
    // an empty line and "b" are numbers 1, 2 and 3; a final newline adds no extra line.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (!onLine(text.substr(start, end - start), ++number)) return false;
        start = end + 1;
    }
    return true;
}

const char* NotARegularFile(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    return "is not a regular file";
}

std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    // 3145728 bytes read "3 MB", while 1572864 is no whole number of megabytes and is given in
    // bytes.
    if (bytes % kMegabyte == 0) return std::to_string(bytes / kMegabyte) + " MB";
    return std::to_string(bytes) + " bytes";
}

// A regular file read in blocks, line by line; closed when it goes.
class ScriptFile {
public:
    // Stopped means the handler returned false; Failed means a system call did, with its reason
    // kept for ReadError.
    enum class Outcome { Done, Stopped, TooLarge, Failed };

    ~ScriptFile() {
        if (_fd >= 0) ::close(_fd);
    }
    // An empty text when the file is open; else why it is not.
    std::string Open(const std::string& path) {
        // Without O_NONBLOCK, opening a pipe waits for a writer: should the
        // path have turned into one since it was checked, this returns at once.
        _fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (_fd < 0) return std::string("cannot be opened (") + std::strerror(errno) + ")";
        // Asks about the file actually opened, because the path may lead elsewhere than when
        // LoadFile checked it. On a refusal here the descriptor stays with this object until the
        // destructor closes it.
        struct stat info {};
        if (::fstat(_fd, &info) != 0)
            return std::string("cannot be read (") + std::strerror(errno) + ")";
        if (!S_ISREG(info.st_mode)) return NotARegularFile(info.st_mode);
        return {};
    }
    // Hands on each line, as ForEachLineOf does, from the file's start;
    // stops once more than maxBytes are read.
    Outcome ForEachLine(std::uint64_t maxBytes, const LineHandler& onLine) {
        // Rewinding lets the same open file be read twice, as LoadFile does.
        if (::lseek(_fd, 0, SEEK_SET) != 0) return ReadFailed();
        std::vector<char> block(64 * 1024);
        std::string partial;  // a line begun in an earlier block
        std::uint64_t total = 0;
        int number = 0;
        for (;;) {
            const ssize_t got = ::read(_fd, block.data(), block.size());
            // A signal interrupted the read before any data came; it is simply tried again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return ReadFailed();
            if (got == 0) break;
            total += static_cast<std::uint64_t>(got);
            // Counts the bytes really read, since the file may have grown after its size was
            // checked.
            if (total > maxBytes) return Outcome::TooLarge;
            const std::string_view data(block.data(), static_cast<size_t>(got));
            size_t start = 0;
            for (size_t end; (end = data.find('\n', start)) != std::string_view::npos;
                 start = end + 1) {
                std::string_view line = data.substr(start, end - start);
                // Joins a line cut by a block's end: "1.5 ta" waits in partial until "p 0.5 0.5"
                // arrives. The view then points into partial, which is why partial is cleared only
                // after the handler returns.
                if (!partial.empty()) line = partial.append(line);
                const bool isGoingOn = onLine(line, ++number);
                partial.clear();
                if (!isGoingOn) return Outcome::Stopped;
            }
            // Keeps the unfinished tail for the next block; when the block ends in a newline this
            // adds nothing.
            partial.append(data.substr(start));
        }
        // The last line may lack a newline and still counts.
        if (!partial.empty() && !onLine(partial, ++number)) return Outcome::Stopped;
        return Outcome::Done;
    }
    std::string ReadError() const {
        return std::string("cannot be read (") + std::strerror(_error) + ")";
    }

private:
    Outcome ReadFailed() {
        // Saved at once, because later library calls may overwrite errno.
        _error = errno;
        return Outcome::Failed;
    }

    int _fd = -1;
    int _error = 0;
};

}  // namespace

// One stream reused for every line: a fresh one per line costs more than the
// parsing.
class InputReplay::LineParser {
public:
    bool Parse(std::string_view line, Entry& out, std::string& error);

private:
    std::istringstream _in;
};

bool InputReplay::LineParser::Parse(std::string_view line, Entry& out, std::string& error) {
    std::istringstream& in = _in;
    // Reading the previous line to its end leaves the stream in a failed state, and without this
    // every later read would fail.
    in.clear();
    in.str(std::string(line));
    std::string event;
    // Zero is a valid time; negative and non-finite ones are refused, which also keeps the sort by
    // time well defined.
    if (!(in >> out.time) || !std::isfinite(out.time) || out.time < 0) {
        error = "expected a time in seconds (0 or more) first";
        return false;
    }
    if (!(in >> event)) {
        error = "expected an event (stick, key or tap) after the time";
        return false;
    }
    if (event == "stick") {
        out.kind = Kind::Stick;
        if (!(in >> out.value.x >> out.value.y) || !IsWithin(out.value, -1, 1)) {
            error = "'stick' needs x y, each from -1 to 1";
            return false;
        }
    } else if (event == "tap") {
        out.kind = Kind::Tap;
        if (!(in >> out.value.x >> out.value.y) || !IsWithin(out.value, 0, 1)) {
            error = "'tap' needs x y, each from 0 to 1 across the screen";
            return false;
        }
    } else if (event == "key") {
        std::string name, state;
        in >> name >> state;
        const Key key = KeyFromName(name);
        if (key == Key::Unknown) {
            error = "unknown key '" + name + "'";
            return false;
        }
        // A missing state leaves the text empty and so ends up here too.
        if (state != "down" && state != "up") {
            error = "'key " + name + "' needs down or up";
            return false;
        }
        out.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
        out.keyCode = static_cast<std::uint8_t>(key);
    } else {
        error = "unknown event '" + event + "' (expected stick, key or tap)";
        return false;
    }
    std::string extra;
    // Anything after a complete event refuses the line, so "1 tap 0.5 0.5 0.5" is an error rather
    // than a tap with an ignored number.
    if (in >> extra) {
        error = "unexpected '" + extra + "' at the end";
        return false;
    }
    return true;
}

void InputReplay::SetClockGate(std::function<bool()> gate) {
    ClockGate() = std::move(gate);
}

void InputReplay::SetScreenSizeSource(std::function<Vector2()> source) {
    ScreenSizeSource() = std::move(source);
}

void InputReplay::Reset() {
    // Swapped out rather than cleared, so a refused script gives its memory back.
    std::vector<Entry>().swap(_entries);
    _next = 0;
    _clock = 0;
    _isTapDown = false;
}

bool InputReplay::LoadFile(const std::string& path) {
    Reset();
    auto refuse = [&](const std::string& why) {
        Log::Error("Recorded input '" + path + "' " + why + "; no input is replayed");
        return false;
    };
    // Checked before opening, which for a pipe would wait for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return refuse(std::string("cannot be opened (") + std::strerror(errno) + ")");
    if (!S_ISREG(info.st_mode)) return refuse(NotARegularFile(info.st_mode));
    // Turns away an oversized file before reading it. A file of exactly the limit is accepted.
    if (static_cast<std::uint64_t>(info.st_size) > _maxBytes) return RefuseTooLarge(path);
    ScriptFile file;
    if (const std::string why = file.Open(path); !why.empty()) return refuse(why);
    // A first pass counts the events, so the entries are allocated once, at
    // their size, instead of growing by doubling.
    size_t events = 0;
    // This handler never stops the reading, so the pass can end only as Done, TooLarge or Failed.
    ScriptFile::Outcome outcome = file.ForEachLine(_maxBytes, [&](std::string_view line, int) {
        events += HasEvent(line) ? 1 : 0;
        return true;
    });
    if (outcome == ScriptFile::Outcome::Done) {
        // Only a reservation: if the file grows between the passes, the list still grows with it.
        _entries.reserve(events);
        LineParser parser;
        outcome = file.ForEachLine(_maxBytes, [&](std::string_view line, int number) {
            return AddLine(parser, line, number, path);
        });
    }
    switch (outcome) {
        case ScriptFile::Outcome::Done:
            return FinishLoad();
        case ScriptFile::Outcome::Stopped:
            return false;  // the bad line is reported
        case ScriptFile::Outcome::TooLarge:
            return RefuseTooLarge(path);
        case ScriptFile::Outcome::Failed:
            break;
    }
    // The second pass may have stored some entries before the read failed; they are dropped so
    // that no partial script is replayed.
    Reset();
    return refuse(file.ReadError());
}

bool InputReplay::LoadText(const std::string& text, const std::string& source) {
    Reset();
    if (text.size() > _maxBytes) return RefuseTooLarge(source);
    size_t events = 0;
    ForEachLineOf(text, [&](std::string_view line, int) {
        events += HasEvent(line) ? 1 : 0;
        return true;
    });
    _entries.reserve(events);
    LineParser parser;
    const bool isRead = ForEachLineOf(text, [&](std::string_view line, int number) {
        return AddLine(parser, line, number, source);
    });
    // After a bad line AddLine has already logged the error and emptied the list, so nothing is
    // left to sort.
    return isRead && FinishLoad();
}

bool InputReplay::AddLine(LineParser& parser, std::string_view line, int number,
                          const std::string& source) {
    // Blank and comment-only lines succeed without adding an entry.
    if (!HasEvent(line)) return true;
    Entry entry;
    entry.line = number;
    std::string error;
    if (!parser.Parse(line.substr(0, line.find('#')), entry, error)) {
        Log::Error("Recorded input " + source + ":" + std::to_string(number) + ": " + error);
        Reset();
        return false;
    }
    _entries.push_back(entry);
    return true;
}

bool InputReplay::FinishLoad() {
    // Stable: entries at the same time keep the file's order. Scripts are
    // mostly written in order, and then need no sorting (nor its buffer).
    const auto isEarlier = [](const Entry& a, const Entry& b) { return a.time < b.time; };
    // Advance stops at the first entry that is not yet due, so an early entry placed behind a
    // later one would be played late.
    if (!std::is_sorted(_entries.begin(), _entries.end(), isEarlier))
        std::stable_sort(_entries.begin(), _entries.end(), isEarlier);
    return true;
}

bool InputReplay::RefuseTooLarge(const std::string& source) {
    Reset();
    Log::Error("Recorded input '" + source + "' is larger than the " + SizeText(_maxBytes) +
               " limit; no input is replayed");
    return false;
}

// A size set on this replay comes first, then the shared source, then a fixed 1920 by 1080. A size
// below 1 on either axis counts as not set.
Vector2 InputReplay::ScreenSize() const {
    if (_screenSize.x >= 1 && _screenSize.y >= 1) return _screenSize;
    if (const auto& source = ScreenSizeSource()) {
        const Vector2 size = source();
        if (size.x >= 1 && size.y >= 1) return size;
    }
    return Vector2(1920, 1080);
}

void InputReplay::Advance(InputService& input, double frameSeconds) {
    // While the gate is closed nothing moves: the clock stands still and a tap that is down stays
    // down.
    if (const auto& gate = ClockGate(); gate && !gate()) return;
    // A zero, negative or non-finite frame adds no time, yet entries already due are still fed
    // below. That is how events at time 0 can play on a first call with no time passed.
    if (std::isfinite(frameSeconds) && frameSeconds > 0) _clock += frameSeconds;
    // Last frame's tap lifts now, so the down and the up land in frames of their own.
    if (_isTapDown) {
        input.FeedFingerUp(kTapFinger, _tapPosition);
        _isTapDown = false;
    }
    // The small margin absorbs rounding: ten frames of 0.1 add up to just under 1, and an entry at
    // 1.0 still plays on the tenth. A long frame feeds each entry it has passed, in order.
    for (; _next < _entries.size() && _entries[_next].time <= _clock + 1e-9; ++_next) {
        const Entry& e = _entries[_next];
        switch (e.kind) {
            case Kind::Stick:
                input.FeedGamepadStick(e.value);
                break;
            case Kind::KeyDown:
                input.FeedKey(e.GetKey(), true);
                break;
            case Kind::KeyUp:
                input.FeedKey(e.GetKey(), false);
                break;
            case Kind::Tap: {
                // Taps share one finger, so when two fall due in the same frame the first is
                // lifted before the second goes down.
                if (_isTapDown) input.FeedFingerUp(kTapFinger, _tapPosition);
                // Scales the fractions to pixels: 0.5 0.25 on a 1920 by 1080 screen is (960, 270).
                // The result is kept so that the finger lifts where it went down, even if the
                // screen size changes in between.
                _tapPosition = e.value * ScreenSize();
                input.FeedFingerDown(kTapFinger, _tapPosition);
                _isTapDown = true;
                break;
            }
        }
    }
}

}  // namespace engine
