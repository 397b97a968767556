#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/Key.h"

namespace engine {

class InputService;

// Recorded input played back into the input service, frame by frame, on the
// replay's own clock (the seconds of frames it was advanced by). The text
// format is described in docs/input-format.md:
//
//   # seconds  event      arguments
//   0.50       down       1 640 360
//   0.60       move       1 700 360
//   1.20       up         1 700 360
//   0.00       key        W down
//   1.00       stick      0.5 -0.2
//   2.00       mouse      down 640 360
//
// Lines that cannot be read are skipped, each with an error line naming the
// source and the line number; the rest still plays.
class InputReplay {
public:
    enum class Kind { FingerDown, FingerMove, FingerUp, MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, Stick };
    struct Entry {
        double time = 0;
        Kind kind = Kind::FingerDown;
        int finger = 0;
        Key key = Key::Unknown;
        Vector2 value{0, 0};
    };

    // Reads the file; false (with an error line) when it cannot be opened.
    bool LoadFile(const std::string& path);
    // Reads recorded input from text; `source` names it in error lines.
    void LoadText(const std::string& text, const std::string& source = "input");

    // Moves the clock on by the frame's seconds and feeds every entry due by
    // then. Call it before the frame runs.
    void Advance(InputService& input, double frameSeconds);
    double Clock() const { return _clock; }
    bool IsFinished() const { return _next >= _entries.size(); }
    const std::vector<Entry>& Entries() const { return _entries; }

private:
    bool ParseLine(const std::string& line, Entry& out, std::string& error) const;

    std::vector<Entry> _entries;
    size_t _next = 0;
    double _clock = 0;
};

}  // namespace engine
