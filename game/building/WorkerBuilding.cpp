#include "game/building/WorkerBuilding.h"
#include "engine/core/GameObject.h"

namespace game {
ENGINE_REGISTER_TYPE(WorkerBuilding)
}  // namespace game
