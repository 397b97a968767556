#include "game/collectables/CollectableMoney.h"

namespace game {

ENGINE_REGISTER_TYPE(CollectableMoney)

}  // namespace game
