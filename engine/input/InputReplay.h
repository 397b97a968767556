#pragma once
#include <functional>
#include <string>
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
// `#` starts a comment, anywhere on a line. A file with a line that cannot
// be read is refused as a whole: every such line is reported with the
// source and its line number, and nothing plays, so a run never starts on
// half a script.
class InputReplay {
public:
    enum class Kind { Stick, KeyDown, KeyUp, Tap };
    struct Entry {
        double time = 0;
        Kind kind = Kind::Stick;
        Key key = Key::Unknown;
        // Stick direction, or the tap's place as a share of the screen.
        Vector2 value{0, 0};
        int line = 0;
    };
    // Taps use their own finger, so they never take over a held mouse button.
    static constexpr int kTapFinger = 10;

    // False (with an error line) when the file cannot be opened or read.
    bool LoadFile(const std::string& path);
    // False when any line is malformed; `source` names the text in error lines.
    bool LoadText(const std::string& text, const std::string& source = "input");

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
    static bool ParseLine(const std::string& line, Entry& out, std::string& error);
    Vector2 ScreenSize() const;

    std::vector<Entry> _entries;
    size_t _next = 0;
    double _clock = 0;
    Vector2 _screenSize{0, 0};
    bool _isTapDown = false;
    Vector2 _tapPosition{0, 0};
};

}  // namespace engine
