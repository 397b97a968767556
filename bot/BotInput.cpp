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

}  // namespace bot
