#include "game/building/InteriorBuilding.h"

namespace game {
ENGINE_REGISTER_TYPE(InteriorBuilding)
}  // namespace game
