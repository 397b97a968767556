/*
 * Registers the house type, whose behaviour is inherited from VillagerAssignBuilding.
 */
#include "game/building/HouseBuilding.h"
#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(HouseBuilding)
}  // namespace game
