#include "engine/input/InputReplay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace engine {

namespace {

std::function<Vector2()>& ScreenSizeSource() {
    static std::function<Vector2()> source;
    return source;
}

bool IsWithin(const Vector2& v, float low, float high) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x >= low && v.x <= high && v.y >= low && v.y <= high;
}

std::function<bool()>& ClockGate() {
    static std::function<bool()> gate;
    return gate;
}

}  // namespace

void InputReplay::SetClockGate(std::function<bool()> gate) { ClockGate() = std::move(gate); }

void InputReplay::SetScreenSizeSource(std::function<Vector2()> source) { ScreenSizeSource() = std::move(source); }

bool InputReplay::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Recorded input '" + path + "' cannot be opened; no input is replayed");
        LoadText("", path);
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), path);
}

bool InputReplay::LoadText(const std::string& text, const std::string& source) {
    _entries.clear();
    _next = 0;
    _clock = 0;
    _isTapDown = false;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int bad = 0;
    while (std::getline(lines, line)) {
        ++number;
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        Entry entry;
        entry.line = number;
        std::string error;
        if (ParseLine(line, entry, error)) {
            _entries.push_back(entry);
        } else {
            ++bad;
            Log::Error("Recorded input " + source + ":" + std::to_string(number) + ": " + error);
        }
    }
    if (bad > 0) {
        _entries.clear();
        return false;
    }
    // Stable: entries at the same time keep the file's order.
    std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    return true;
}

bool InputReplay::ParseLine(const std::string& line, Entry& out, std::string& error) {
    std::istringstream in(line);
    std::string event;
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
        out.key = KeyFromName(name);
        if (out.key == Key::Unknown) {
            error = "unknown key '" + name + "'";
            return false;
        }
        if (state != "down" && state != "up") {
            error = "'key " + name + "' needs down or up";
            return false;
        }
        out.kind = state == "down" ? Kind::KeyDown : Kind::KeyUp;
    } else {
        error = "unknown event '" + event + "' (expected stick, key or tap)";
        return false;
    }
    std::string extra;
    if (in >> extra) {
        error = "unexpected '" + extra + "' at the end";
        return false;
    }
    return true;
}

Vector2 InputReplay::ScreenSize() const {
    if (_screenSize.x >= 1 && _screenSize.y >= 1) return _screenSize;
    if (const auto& source = ScreenSizeSource()) {
        const Vector2 size = source();
        if (size.x >= 1 && size.y >= 1) return size;
    }
    return Vector2(1920, 1080);
}

void InputReplay::Advance(InputService& input, double frameSeconds) {
    if (const auto& gate = ClockGate(); gate && !gate()) return;
    if (std::isfinite(frameSeconds) && frameSeconds > 0) _clock += frameSeconds;
    // Last frame's tap lifts now, so the down and the up land in frames of their own.
    if (_isTapDown) {
        input.FeedFingerUp(kTapFinger, _tapPosition);
        _isTapDown = false;
    }
    for (; _next < _entries.size() && _entries[_next].time <= _clock + 1e-9; ++_next) {
        const Entry& e = _entries[_next];
        switch (e.kind) {
            case Kind::Stick: input.FeedGamepadStick(e.value); break;
            case Kind::KeyDown: input.FeedKey(e.key, true); break;
            case Kind::KeyUp: input.FeedKey(e.key, false); break;
            case Kind::Tap: {
                if (_isTapDown) input.FeedFingerUp(kTapFinger, _tapPosition);
                _tapPosition = e.value * ScreenSize();
                input.FeedFingerDown(kTapFinger, _tapPosition);
                _isTapDown = true;
                break;
            }
        }
    }
}

}  // namespace engine
