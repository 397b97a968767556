#pragma once
#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class InteractableObject;
}

namespace bot {

// Opens an interactable (a chest, a door, a point) by standing in it until
// its bar fills; done once it is open.
class OpenInteractableStrategy final : public BotStrategy {
public:
    static constexpr float kStandRadius = 0.4f;

    explicit OpenInteractableStrategy(game::InteractableObject& target);
    BotAction NextAction(const BotView& view) override;

private:
    engine::Ref<game::InteractableObject> _target;
};

}  // namespace bot
