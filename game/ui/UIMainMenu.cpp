#include "game/ui/UIMainMenu.h"

namespace game {
ENGINE_REGISTER_TYPE(UIMainMenu)
}  // namespace game
