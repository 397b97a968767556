#pragma once
#include <string>
#include <vector>

namespace engine {

// One layer of an animator as the renderer samples it. Times are playback
// phases in 0..1 (a looping state wraps, a finished one stays at 1).
struct AnimatorLayerPose {
    std::string layerName;
    float layerWeight = 1;
    std::string currentState;
    float currentTime = 0;
    // Empty unless a cross-fade runs; blendWeight is then the weight of the
    // next state (0..1), the current one having 1 - blendWeight.
    std::string nextState;
    float nextTime = 0;
    float blendWeight = 0;
};

// What an animator shows this frame, layer by layer in layer order.
struct AnimatorPose {
    std::vector<AnimatorLayerPose> layers;
};

}  // namespace engine
