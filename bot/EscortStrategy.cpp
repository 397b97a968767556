/*
 * Chooses one action per call from two distances, hero to villager and hero to point, and stores
 * nothing between calls. The villager is looked at first, so the hero does not walk on to the
 * point while it lags. Without a villager the hero simply goes to the point and stands there, and
 * the strategy never reports Done itself.
 */
#include "bot/EscortStrategy.h"

#include "engine/core/GameObject.h"
#include "game/npc/Villager.h"

namespace bot {

EscortStrategy::EscortStrategy(const engine::Vector3& point, float radius, game::Villager* villager)
    : _point(point), _radius(radius), _villager(villager) {}

BotAction EscortStrategy::NextAction(const BotView& view) {
    const std::string where = PointText(_point);
    if (const game::Villager* v = _villager.Get()) {
        const engine::Vector3 at = v->GetTransform().Position();
        const float lead = glm::distance(at, view.heroPosition);
        const std::string name = "'" + v->GetGameObject().Name() + "'";
        // The farther limit has to be tested first, as it lies beyond kMaxLead too. The walk back
        // stops 4 from the villager, well inside the lead of 8, so leading can start again.
        if (lead > kFetchDistance)
            return BotAction::Walk(at, kMaxLead / 2, "going back for " + name);
        if (lead > kMaxLead) return BotAction::Stand("waiting for " + name + " to catch up");
    }
    if (glm::distance(_point, view.heroPosition) <= _radius)
        return BotAction::Stand("at " + where + ", waiting for the villagers");
    return BotAction::Walk(_point, _radius, "leading the villagers to " + where);
}

}  // namespace bot
