#pragma once
#include <algorithm>

namespace engine {

// Where content sits inside a rect: texts in their box, children in a layout.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The anchor as fractions: x from the left (0, 0.5, 1), y from the top.
// Values outside the enum (from content) read as the nearest corner.
inline int AnchorIndex(TextAnchor a) { return std::clamp(static_cast<int>(a), 0, 8); }
inline float AnchorFractionX(TextAnchor a) { return AnchorIndex(a) % 3 * 0.5f; }
inline float AnchorFractionFromTop(TextAnchor a) { return AnchorIndex(a) / 3 * 0.5f; }

}  // namespace engine
