#include "game/inventory/ArmorData.h"

namespace game {

ENGINE_REGISTER_TYPE(ArmorData)

}  // namespace game
