/*
 * Registers ReadyAtStartCollectable with the engine; its behaviour sits in the header.
 */
#include "game/collectables/ReadyAtStartCollectable.h"
#include "engine/core/GameObject.h"

namespace game {

ENGINE_REGISTER_TYPE(ReadyAtStartCollectable)

}  // namespace game
