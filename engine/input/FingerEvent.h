#pragma once
#include "engine/core/Math.h"

namespace engine {

// One change of a finger on the screen. The mouse's left button acts as
// finger 0. Positions are in pixels with the origin at the bottom left.
struct FingerEvent {
    enum class Phase { Down, Moved, Up };

    int id = 0;
    Phase phase = Phase::Down;
    Vector2 screenPosition{0, 0};
    // Movement since the finger's previous event (zero for Down).
    Vector2 delta{0, 0};
};

// A finger that is on the screen now.
struct Finger {
    int id = 0;
    Vector2 screenPosition{0, 0};
    Vector2 startPosition{0, 0};
};

}  // namespace engine
