#include "bot/BotInput.h"

#include "engine/input/InputService.h"

namespace bot {

void BotInput::Feed(engine::InputService& input, const engine::Vector2& stick) {
    // The tap put down in the last update lifts now, so its down and up
    // reach the game in frames of their own.
    if (_isTapDown) {
        input.FeedFingerUp(kTapFinger, _tapPosition);
        _isTapDown = false;
    }
    if (_isDragging) {
        ++_dragStep;
        if (_dragStep <= kDragSteps) {
            const float f = static_cast<float>(_dragStep) / kDragSteps;
            input.FeedFingerMove(kTapFinger, _dragFrom + (_dragTo - _dragFrom) * f);
        } else {
            input.FeedFingerUp(kTapFinger, _dragTo);
            _isDragging = false;
        }
    }
    _stick = stick;
    input.FeedGamepadStick(stick);
}

bool BotInput::Tap(engine::InputService& input, const engine::Vector2& screen) {
    if (_isTapDown) return false;
    _tapPosition = screen;
    input.FeedFingerDown(kTapFinger, screen);
    _isTapDown = true;
    ++_tapCount;
    return true;
}

bool BotInput::Drag(engine::InputService& input, const engine::Vector2& from,
                    const engine::Vector2& to) {
    if (_isTapDown || _isDragging) return false;
    _dragFrom = from;
    _dragTo = to;
    _dragStep = 0;
    input.FeedFingerDown(kTapFinger, from);
    _isDragging = true;
    ++_tapCount;
    return true;
}

}  // namespace bot
