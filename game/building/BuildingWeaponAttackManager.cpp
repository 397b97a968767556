#include "game/building/BuildingWeaponAttackManager.h"

namespace game {
ENGINE_REGISTER_TYPE(BuildingWeaponAttackManager)
}  // namespace game
