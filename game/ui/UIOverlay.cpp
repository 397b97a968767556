#include "game/ui/UIOverlay.h"

namespace game {
ENGINE_REGISTER_TYPE(UIOverlay)
}  // namespace game
