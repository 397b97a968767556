#include "game/ui/UIGamePlay.h"

namespace game {
ENGINE_REGISTER_TYPE(UIGamePlay)
}  // namespace game
