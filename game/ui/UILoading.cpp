#include "game/ui/UILoading.h"

namespace game {
ENGINE_REGISTER_TYPE(UILoading)
}  // namespace game
