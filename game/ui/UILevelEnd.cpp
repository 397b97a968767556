#include "game/ui/UILevelEnd.h"

namespace game {
ENGINE_REGISTER_TYPE(UILevelEnd)
}  // namespace game
