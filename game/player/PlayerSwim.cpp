#include "game/player/PlayerSwim.h"

namespace game {
ENGINE_REGISTER_TYPE(PlayerSwim)
}  // namespace game
