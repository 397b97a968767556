#pragma once
#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class Villager;
}

namespace bot {

// Leads a following villager to a point: walks there while the villager
// keeps up, waits for it when it falls behind, goes back for it when it is
// far off (the hero came out of a room, or the villager never caught up),
// and stands at the point until it arrives.
class EscortStrategy final : public BotStrategy {
public:
    // The villager is waited for when farther than this from the hero.
    static constexpr float kMaxLead = 8;
    // Farther than this, the hero walks back to the villager.
    static constexpr float kFetchDistance = 20;

    EscortStrategy(const engine::Vector3& point, float radius, game::Villager* villager);
    BotAction NextAction(const BotView& view) override;

private:
    engine::Vector3 _point;
    float _radius;
    engine::Ref<game::Villager> _villager;
};

}  // namespace bot
