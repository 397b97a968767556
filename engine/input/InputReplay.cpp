#include "engine/input/InputReplay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/InputService.h"

namespace engine {

bool InputReplay::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("Recorded input '" + path + "' cannot be opened; no input is replayed");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    LoadText(text.str(), path);
    return true;
}

void InputReplay::LoadText(const std::string& text, const std::string& source) {
    _entries.clear();
    _next = 0;
    _clock = 0;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        Entry entry;
        std::string error;
        if (ParseLine(line, entry, error))
            _entries.push_back(entry);
        else
            Log::Error("Recorded input " + source + ":" + std::to_string(number) + ": " + error + "; line skipped");
    }
    // Stable: entries at the same time keep the file's order.
    std::stable_sort(_entries.begin(), _entries.end(),
                     [](const Entry& a, const Entry& b) { return a.time < b.time; });
}

bool InputReplay::ParseLine(const std::string& line, Entry& out, std::string& error) const {
    std::istringstream in(line);
    std::string event;
    if (!(in >> out.time) || !std::isfinite(out.time) || out.time < 0) {
        error = "expected a time in seconds (0 or more) first";
        return false;
    }
    if (!(in >> event)) {
        error = "expected an event after the time";
        return false;
    }
    auto readPoint = [&in](Vector2& p) { return static_cast<bool>(in >> p.x >> p.y) && std::isfinite(p.x) && std::isfinite(p.y); };
    if (event == "down" || event == "move" || event == "up") {
        out.kind = event == "down" ? Kind::FingerDown : event == "move" ? Kind::FingerMove : Kind::FingerUp;
        if (!(in >> out.finger) || out.finger < 0 || !readPoint(out.value)) {
            error = "'" + event + "' needs a finger id (0 or more) and x y in pixels";
            return false;
        }
    } else if (event == "mouse") {
        std::string action;
        in >> action;
        if (action != "down" && action != "up" && action != "move") {
            error = "'mouse' needs down, up or move";
            return false;
        }
        out.kind = action == "down" ? Kind::MouseDown : action == "up" ? Kind::MouseUp : Kind::MouseMove;
        if (!readPoint(out.value)) {
            error = "'mouse " + action + "' needs x y in pixels";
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
    } else if (event == "stick") {
        out.kind = Kind::Stick;
        if (!readPoint(out.value)) {
            error = "'stick' needs x y, each in [-1, 1]";
            return false;
        }
    } else {
        error = "unknown event '" + event + "'";
        return false;
    }
    std::string extra;
    if (in >> extra && extra[0] != '#') {
        error = "unexpected '" + extra + "' at the end";
        return false;
    }
    return true;
}

void InputReplay::Advance(InputService& input, double frameSeconds) {
    if (std::isfinite(frameSeconds) && frameSeconds > 0) _clock += frameSeconds;
    for (; _next < _entries.size() && _entries[_next].time <= _clock + 1e-9; ++_next) {
        const Entry& e = _entries[_next];
        switch (e.kind) {
            case Kind::FingerDown: input.FeedFingerDown(e.finger, e.value); break;
            case Kind::FingerMove: input.FeedFingerMove(e.finger, e.value); break;
            case Kind::FingerUp: input.FeedFingerUp(e.finger, e.value); break;
            case Kind::MouseDown: input.FeedMouseButton(true, e.value); break;
            case Kind::MouseMove: input.FeedMouseMove(e.value); break;
            case Kind::MouseUp: input.FeedMouseButton(false, e.value); break;
            case Kind::KeyDown: input.FeedKey(e.key, true); break;
            case Kind::KeyUp: input.FeedKey(e.key, false); break;
            case Kind::Stick: input.FeedGamepadStick(e.value); break;
        }
    }
}

}  // namespace engine
