/*
 * Taps the named elements one after another, using the view's tap count to tell when a requested
 * tap has landed.
 */
#include "bot/TapButtonStrategy.h"

#include "bot/ButtonLocator.h"

namespace bot {

TapButtonStrategy::TapButtonStrategy(std::vector<std::string> names) : _names(std::move(names)) {}

BotAction TapButtonStrategy::NextAction(const BotView& view) {
    // The tap asked for last landed: on to the next name.
    if (_askedAt >= 0 && view.tapCount > _askedAt) {
        // Comes before the lookup below, since a landed tap may have hidden its own element.
        ++_next;
        _askedAt = -1;
    }
    if (_next >= _names.size()) return BotAction::Done("tapping the buttons");
    const std::string what = "tapping '" + _names[_next] + "'";
    if (!ButtonLocator::FindElement(_names[_next])) return BotAction::Stand("waiting for " + what);
    _askedAt = view.tapCount;
    return BotAction::Tap(_names[_next], what);
}

}  // namespace bot
