#include "game/inventory/WeaponData.h"

namespace game {

ENGINE_REGISTER_TYPE(WeaponData)

}  // namespace game
