/*
 * Registers CollectableMoney with the engine's type system; its behaviour is all Collectable's.
 */
#include "game/collectables/CollectableMoney.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(CollectableMoney)

}  // namespace game
