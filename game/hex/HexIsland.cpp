#include "game/hex/HexIsland.h"

namespace game {
ENGINE_REGISTER_TYPE(HexIsland)
}  // namespace game
