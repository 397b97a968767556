#include "bot/BotAction.h"

#include "engine/ui/Button.h"

namespace bot {

BotAction BotAction::TapButton(engine::Button& button, std::string what) {
    BotAction a{Kind::Tap, {}, 0, {}, {}, std::move(what)};
    a.target = &button;
    return a;
}

}  // namespace bot
