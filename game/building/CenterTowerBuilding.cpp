#include "game/building/CenterTowerBuilding.h"

namespace game {
ENGINE_REGISTER_TYPE(CenterTowerBuilding)
}  // namespace game
