#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

class InputService;

// Recorded input played back into the input service, frame by frame, on the
// replay's own clock (the seconds of frames it was advanced by). One event
// per line (docs/input-format.md):
//
//   # seconds  event  arguments
//   0.00       stick  0 1          joystick direction, each axis in [-1, 1]
//   2.00       stick  0 0
//   0.50       key    W down       a key by name, down or up
//   3.00       tap    0.5 0.9      a tap, x and y from 0 to 1 across the screen
//
// `#` starts a comment, anywhere on a line. A script with a line that cannot
// be read is refused as a whole: reading stops at the first such line, which
// is reported with the source and its line number, and nothing plays, so a
// run never starts on half a script.
//
// Files are read in blocks, never whole, and only regular files up to a size
// limit are read at all: a folder, a pipe or a device is refused before it is
// opened, so nothing can block on a writer that never comes.
class InputReplay {
public:
    enum class Kind : std::uint8_t { Stick, KeyDown, KeyUp, Tap };
    // Kept small (24 bytes), since a long script holds millions of them.
    struct Entry {
        double time = 0;
        // Stick direction, or the tap's place as a share of the screen.
        Vector2 value{0, 0};
        int line = 0;
        Kind kind = Kind::Stick;
        std::uint8_t keyCode = 0;  // the Key of a key event

        Key GetKey() const { return static_cast<Key>(keyCode); }
    };
    // Taps use their own finger, so they never take over a held mouse button.
    static constexpr int kTapFinger = 10;
    // The largest script read, in bytes: far above any recorded session,
    // small enough that a wrong file cannot take the machine's memory.
    static constexpr std::uint64_t kMaxBytes = std::uint64_t{64} << 20;

    // False (with one error line) when the path is not a regular file, is over
    // the size limit, cannot be opened or read, or holds a malformed line.
    bool LoadFile(const std::string& path);
    // False when the text is over the size limit or a line is malformed;
    // `source` names the text in error lines.
    bool LoadText(const std::string& text, const std::string& source = "input");
    // The size limit of later loads; kMaxBytes unless set.
    void SetMaxBytes(std::uint64_t bytes) { _maxBytes = bytes; }

    // The screen size taps are placed on, in pixels. Without one the replay
    // asks the screen-size source, else uses 1920 x 1080.
    void SetScreenSize(Vector2 size) { _screenSize = size; }
    // Process-wide: where replays without their own size learn the screen
    // size (the program points it at the camera's screen).
    static void SetScreenSizeSource(std::function<Vector2()> source);
    // Process-wide: the replay's clock stands still (and nothing is fed)
    // while the gate says false, so a script's seconds count from the moment
    // the program opens the gate (the start of play), not from start-up.
    // Without a gate the clock runs from the first frame.
    static void SetClockGate(std::function<bool()> gate);

    // Moves the clock on by the frame's seconds and feeds every entry due by
    // then; a tap goes down in its frame and up in the next. Call it before
    // the frame runs.
    void Advance(InputService& input, double frameSeconds);
    double Clock() const { return _clock; }
    bool IsFinished() const { return _next >= _entries.size() && !_isTapDown; }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    class LineParser;

    void Reset();
    // Adds the line's event, if it has one; false (with the error line) when
    // the line is malformed.
    bool AddLine(LineParser& parser, std::string_view line, int number, const std::string& source);
    bool FinishLoad();
    bool RefuseTooLarge(const std::string& source);
    Vector2 ScreenSize() const;

    std::vector<Entry> _entries;
    std::uint64_t _maxBytes = kMaxBytes;
    size_t _next = 0;
    double _clock = 0;
    Vector2 _screenSize{0, 0};
    bool _isTapDown = false;
    Vector2 _tapPosition{0, 0};
};

}  // namespace engine
