#include "game/building/TowerBuilding.h"

namespace game {
ENGINE_REGISTER_TYPE(TowerBuilding)
}  // namespace game
