#pragma once
#include "engine/core/Math.h"

namespace engine {
class InputService;
}

namespace bot {

// What the bot's hands do, written into the same input model the keyboard,
// the gamepad and recorded input feed: the gamepad stick, and taps with a
// finger of the bot's own. A tap goes down in one frame and up in the next,
// as a player's quick tap does; while one is down no other starts.
class BotInput {
public:
    // Apart from the mouse (0) and recorded input's taps (10).
    static constexpr int kTapFinger = 11;
    static constexpr int kDragSteps = 6;

    // Feeds this frame's stick and lifts the last update's tap. Call once a
    // frame, before Tap.
    void Feed(engine::InputService& input, const engine::Vector2& stick);
    // Puts the bot's finger down at a screen point (pixels); false while the
    // last tap is still down.
    bool Tap(engine::InputService& input, const engine::Vector2& screen);
    // Puts the finger down at from and, over the next frames, moves it to
    // to in kDragSteps even steps and lifts it there: a quick drag, well
    // inside a long press. False while a tap or drag is under way.
    bool Drag(engine::InputService& input, const engine::Vector2& from, const engine::Vector2& to);
    bool IsTapDown() const { return _isTapDown || _isDragging; }
    engine::Vector2 Stick() const { return _stick; }
    int TapCount() const { return _tapCount; }

private:
    engine::Vector2 _stick{0, 0};
    engine::Vector2 _tapPosition{0, 0};
    bool _isTapDown = false;
    int _tapCount = 0;
    bool _isDragging = false;
    engine::Vector2 _dragFrom{0, 0};
    engine::Vector2 _dragTo{0, 0};
    int _dragStep = 0;
};

}  // namespace bot
