#include "game/building/HouseBuilding.h"

namespace game {
ENGINE_REGISTER_TYPE(HouseBuilding)
}  // namespace game
