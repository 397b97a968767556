#pragma once
#include <string>
#include <string_view>

namespace engine {

// The keys the game and its tools read, independent of any window system.
enum class Key {
    Unknown = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
    Up, Down, Left, Right,
    Escape, Space, Enter, Tab, Backspace, Delete,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

// The key's name as recorded input files write it ("W", "Up", "F12").
std::string KeyName(Key key);
// The key with that name (case-insensitive); Key::Unknown for none.
Key KeyFromName(std::string_view name);

}  // namespace engine
