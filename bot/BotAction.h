#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace bot {

// What a strategy wants the hero to do next.
struct BotAction {
    enum class Kind {
        Stand,  // stick at rest
        Walk,   // walk to point, then stand within radius of it
        Tap,    // tap the canvas element target, else the one named button
        Done,   // the strategy's goal is met
        Drag,   // press the canvas element target, drag it onto dropTarget and let go
    };
    Kind kind = Kind::Stand;
    engine::Vector3 point{0, 0, 0};
    float radius = 0.5f;
    std::string button;
    // The element itself, when the strategy holds it rather than its name.
    engine::Ref<engine::GameObject> target;
    // What the bot is trying, for the stuck line ("walking to the tree at ...").
    std::string what;
    // A tap on a slider: where along its track (0..1); negative taps the
    // element where it is free, as for a button.
    float sliderFraction = -1;
    // Where a drag lets go: this element's free point.
    engine::Ref<engine::GameObject> dropTarget{};

    static BotAction Stand(std::string what) {
        return {Kind::Stand, {}, 0, {}, {}, std::move(what)};
    }
    static BotAction Walk(const engine::Vector3& point, float radius, std::string what) {
        return {Kind::Walk, point, radius, {}, {}, std::move(what)};
    }
    static BotAction Tap(std::string button, std::string what) {
        return {Kind::Tap, {}, 0, std::move(button), {}, std::move(what)};
    }
    static BotAction TapButton(engine::Button& button, std::string what);
    // Taps the slider named name at fraction of its track.
    static BotAction TapSlider(std::string name, float fraction, std::string what) {
        BotAction action = Tap(std::move(name), std::move(what));
        action.sliderFraction = fraction;
        return action;
    }
    static BotAction Drag(engine::GameObject& from, engine::GameObject& to, std::string what);
    static BotAction Done(std::string what) { return {Kind::Done, {}, 0, {}, {}, std::move(what)}; }
};

}  // namespace bot
