#include "game/building/TowerBuilding.h"
#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(TowerBuilding)
}  // namespace game
