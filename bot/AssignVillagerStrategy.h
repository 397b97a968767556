#pragma once
#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class VillagerAssignBuilding;
}

namespace bot {

// Plays the villager assignment screen as a player does: taps its open
// button, taps the building's slider where the wanted count lies, and once
// the building's target holds that count, closes the screen.
class AssignVillagerStrategy final : public BotStrategy {
public:
    AssignVillagerStrategy(game::VillagerAssignBuilding& building, int wanted);
    BotAction NextAction(const BotView& view) override;

    // Where along a slider of capacity places a tap asks for wanted: the
    // middle of that count's step, so the whole part of capacity x fraction
    // is wanted even after rounding of the screen point.
    static float SliderFractionFor(int wanted, int capacity);

private:
    engine::Ref<game::VillagerAssignBuilding> _building;
    int _wanted = 1;
};

}  // namespace bot
