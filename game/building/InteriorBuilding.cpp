/*
 * Registers the interior building type, which adds no behaviour to Building.
 */
#include "game/building/InteriorBuilding.h"
#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(InteriorBuilding)
}  // namespace game
