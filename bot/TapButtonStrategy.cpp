#include "bot/TapButtonStrategy.h"

#include "bot/ButtonLocator.h"

namespace bot {

TapButtonStrategy::TapButtonStrategy(std::string button) : _button(std::move(button)) {}

BotAction TapButtonStrategy::NextAction(const BotView&) {
    const std::string what = "tapping the button '" + _button + "'";
    if (ButtonLocator::Find(_button)) {
        _wasSeen = true;
        return BotAction::Tap(_button, what);
    }
    return _wasSeen ? BotAction::Done(what) : BotAction::Stand("waiting for " + what);
}

}  // namespace bot
