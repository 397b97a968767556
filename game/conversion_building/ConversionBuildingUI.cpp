/*
 * Registers the marker component, which has no fields or behaviour.
 */
#include "game/conversion_building/ConversionBuildingUI.h"

#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(ConversionBuildingUI)
}  // namespace game
