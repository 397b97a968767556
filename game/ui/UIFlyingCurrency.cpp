#include "game/ui/UIFlyingCurrency.h"

namespace game {
ENGINE_REGISTER_TYPE(UIFlyingCurrency)
}  // namespace game
