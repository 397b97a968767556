/*
 * Converts keys to names and back through one table indexed by the enum's value, so the table must
 * keep the enum's order; an entry out of place breaks both directions.
 */
#include "engine/input/Key.h"

#include <array>
#include <cctype>

namespace engine {

namespace {

// Surplus names fail to compile, but a missing one would leave a null pointer at the end.
constexpr std::array<const char*, static_cast<size_t>(Key::Count)> kNames = {
    "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S",
    "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Up", "Down", "Left",
    "Right", "Escape", "Space", "Enter", "Tab", "Backspace", "Delete", "LeftShift", "RightShift",
    "LeftControl", "RightControl", "LeftAlt", "RightAlt", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12"};

// The casts matter because std::tolower is undefined for negative char values, which non-ASCII
// bytes can be.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string KeyName(Key key) {
    const auto index = static_cast<size_t>(key);
    return index < kNames.size() ? kNames[index] : "Unknown";
}

Key KeyFromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i)
        if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
    return Key::Unknown;
}

}  // namespace engine
