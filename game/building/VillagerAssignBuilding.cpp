#include "game/building/VillagerAssignBuilding.h"
#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(VillagerAssignBuilding)
}  // namespace game
