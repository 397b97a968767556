#include "game/enemy_wave/EnemyBannerInteractable.h"

namespace game {
ENGINE_REGISTER_TYPE(EnemyBannerInteractable)
}  // namespace game
