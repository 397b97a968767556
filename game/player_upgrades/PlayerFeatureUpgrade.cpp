/*
 * Registers a component type that has no reflected fields of its own.
 */
#include "game/player_upgrades/PlayerFeatureUpgrade.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerFeatureUpgrade)

}  // namespace game
