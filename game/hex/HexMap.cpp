#include "game/hex/HexMap.h"

namespace game {
ENGINE_REGISTER_TYPE(HexMap)
}  // namespace game
