#include "game/collectables/ReadyAtStartCollectable.h"

namespace game {

ENGINE_REGISTER_TYPE(ReadyAtStartCollectable)

}  // namespace game
