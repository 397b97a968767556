#pragma once
#include <memory>

#include "engine/world/animation/AnimatorControllerData.h"

namespace benchsupport {

// The smallest animator a villager of the town benchmarks drives: the bool
// parameters its handler sets and one idle state, so the animator's cost is
// in the frame without a content load.
std::unique_ptr<engine::AnimatorControllerData> MakeVillagerController();

}  // namespace benchsupport
