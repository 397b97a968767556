/*
 * Stores the player given to Initialize and returns itself for Player to keep.
 */
#include "game/player/PlayerCollision.h"

#include "engine/core/GameObject.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerCollision)

PlayerCollision* PlayerCollision::Initialize(Player* player) {
    _player = player;
    return this;
}

}  // namespace game
