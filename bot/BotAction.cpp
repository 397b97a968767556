/*
 * Builds the tap and drag actions that hold their scene elements directly instead of a button
 * name.
 */
#include "bot/BotAction.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace bot {

BotAction BotAction::TapButton(engine::Button& button, std::string what) {
    // The list ends at what, so sliderFraction keeps its default of -1, a plain tap.
    BotAction a{Kind::Tap, {}, 0, {}, {}, std::move(what)};
    a.target = &button.GetGameObject();
    return a;
}

BotAction BotAction::Drag(engine::GameObject& from, engine::GameObject& to, std::string what) {
    BotAction action{Kind::Drag, {}, 0, {}, {}, std::move(what)};
    action.target = &from;
    action.dropTarget = &to;
    return action;
}

}  // namespace bot
