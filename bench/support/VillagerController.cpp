/*
 * Builds a minimal animator controller in code and hands its ownership to the caller. OnLoaded
 * runs last, once the parameters and the layer are in place.
 */
#include "bench/support/VillagerController.h"

namespace benchsupport {

std::unique_ptr<engine::AnimatorControllerData> MakeVillagerController() {
    auto data = std::make_unique<engine::AnimatorControllerData>();
    for (const char* name : {"IsMoving", "IsDead", "IsInjured", "IsWorking"}) {
        engine::AnimatorParameterData p;
        p.name = name;
        p.type = "bool";
        data->parameters.push_back(p);
    }
    engine::AnimatorLayerData layer;
    layer.name = "Base";
    engine::AnimatorStateData idle;
    idle.name = "Idle";
    // push_back copies, so the state must enter the layer before the layer enters data.
    layer.states.push_back(idle);
    data->layers.push_back(layer);
    data->OnLoaded();
    return data;
}

}  // namespace benchsupport
