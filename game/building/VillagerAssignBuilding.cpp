#include "game/building/VillagerAssignBuilding.h"

namespace game {
ENGINE_REGISTER_TYPE(VillagerAssignBuilding)
}  // namespace game
