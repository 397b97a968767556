#include "game/building/CenterTowerBuilding.h"
#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(CenterTowerBuilding)
}  // namespace game
