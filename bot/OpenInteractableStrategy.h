#pragma once
#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class InteractableObject;
}

namespace bot {

// Opens an interactable (a chest, a door, a point) by standing in its
// trigger until its bar fills (some fill only while the hero stands); done
// once it is open. The hero walks toward its centre and stands once well
// inside the trigger, or once blocked inside it (a chest's own body).
class OpenInteractableStrategy final : public BotStrategy {
public:
    // Without a trigger of known size the hero stands this close.
    static constexpr float kStandRadius = 0.4f;

    explicit OpenInteractableStrategy(game::InteractableObject& target);
    BotAction NextAction(const BotView& view) override;

private:
    engine::Ref<game::InteractableObject> _target;
};

}  // namespace bot
