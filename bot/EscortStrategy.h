#pragma once
#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class Villager;
}

namespace bot {

// Leads a following villager to a point: walks there while the villager
// keeps up, waits for it when it falls behind, and stands at the point until
// it arrives.
class EscortStrategy final : public BotStrategy {
public:
    // The villager is waited for when farther than this from the hero.
    static constexpr float kMaxLead = 8;

    EscortStrategy(const engine::Vector3& point, float radius, game::Villager* villager);
    BotAction NextAction(const BotView& view) override;

private:
    engine::Vector3 _point;
    float _radius;
    engine::Ref<game::Villager> _villager;
};

}  // namespace bot
