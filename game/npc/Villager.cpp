#include "game/npc/Villager.h"

namespace game {
ENGINE_REGISTER_TYPE(Villager)
}  // namespace game
