#include "game/building/WorkerBuilding.h"

namespace game {
ENGINE_REGISTER_TYPE(WorkerBuilding)
}  // namespace game
