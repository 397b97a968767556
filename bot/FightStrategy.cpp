/*
 * On each call picks the nearest living foe afresh and either closes in, stands to strike or falls
 * back. The retreat is the only state that lasts: it starts below one health share and ends at a
 * higher one, so the hero does not flip between fleeing and fighting around a single limit. The
 * search for a foe comes first, so the fight is over once none is left, even during a retreat.
 */
#include "bot/FightStrategy.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "game/damageables/Damageable.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"

namespace bot {

FightStrategy::FightStrategy(Foes foes, std::optional<engine::Vector3> safePoint, std::string what)
    : _foes(std::move(foes)), _safePoint(safePoint), _what(std::move(what)) {}

game::Damageable* FightStrategy::Nearest(const std::vector<game::Damageable*>& foes,
                                         const engine::Vector3& from) {
    game::Damageable* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (game::Damageable* foe : foes) {
        if (!foe || !foe->GetGameObject().IsActiveInHierarchy() || !foe->IsAlive()) continue;
        const float d = glm::distance(foe->GetTransform().Position(), from);
        if (d < best) best = d, nearest = foe;
    }
    return nearest;
}

float FightStrategy::HeroHealthShare() {
    game::GameManager* gm = game::GameManager::Instance();
    const game::Player* hero = gm ? gm->Player.Get() : nullptr;
    // A full share keeps a missing hero, or one without a maximum, from setting off a retreat, and
    // avoids dividing by zero.
    if (!hero || hero->MaxHealth() <= 0) return 1;
    return hero->CurrentHealth() / hero->MaxHealth();
}

BotAction FightStrategy::NextAction(const BotView& view) {
    // Fixed on the first call and never moved afterwards, so a fight that drifts away still has
    // its starting point to go back to.
    if (!_safePoint) _safePoint = view.heroPosition;
    game::Damageable* foe = Nearest(_foes(), view.heroPosition);
    if (!foe) return BotAction::Done("no foe left of " + _what);
    const float share = HeroHealthShare();
    // A share of 0.25 starts the retreat; at 0.5 it still goes on, and from 0.8 it is over.
    if (!_isRetreating && share < kRetreatHealthShare) {
        _isRetreating = true;
        _retreatWait = 0;
        _lastShare = share;
    }
    if (_isRetreating) {
        // Each gain in health restarts the wait, so the limit measures time without healing rather
        // than the length of the retreat.
        if (share > _lastShare) _retreatWait = 0;
        _lastShare = share;
        _retreatWait += view.deltaSeconds;
        if (share >= kResumeHealthShare || _retreatWait > kMaxRetreatWait) {
            _isRetreating = false;
        } else {
            return BotAction::Walk(*_safePoint, 1,
                                   "falling back to heal at " + PointText(*_safePoint));
        }
    }
    const engine::Vector3 at = foe->GetTransform().Position();
    const std::string what = "fighting '" + foe->GetGameObject().Name() + "' at " + PointText(at);
    // The walk aims for 0.96, a little inside the 1.2 of the test, so a small step by the foe does
    // not set the hero walking again at once.
    if (glm::distance(at, view.heroPosition) > kStrikeRange)
        return BotAction::Walk(at, kStrikeRange * 0.8f, what);
    return BotAction::Stand(what);
}

}  // namespace bot
