/*
 * Adds the freeze check to targeting and remembers the damage power found on waking, before later
 * SetDamagePower calls change it.
 */
#include "game/damageables/Character.h"

#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(Character)

bool Character::IsTargetable() const {
    return IsAlive() && IsCanMove();
}

void Character::ManualAwake() {
    Damageable::ManualAwake();
    _baseDamagePower = damagePower;
}

}  // namespace game
