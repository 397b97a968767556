#pragma once
// A minimal animator controller for the hero in tests: the named parameters
// and one "Idle" state on a "Base" layer.
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/world/animation/AnimatorControllerData.h"

namespace testing_game {

using ParameterSpec = std::pair<const char*, const char*>;  // name, type

inline std::unique_ptr<engine::AnimatorControllerData> MakeHeroController(
    std::initializer_list<ParameterSpec> parameters) {
    auto data = std::make_unique<engine::AnimatorControllerData>();
    for (const auto& [name, type] : parameters) {
        engine::AnimatorParameterData p;
        p.name = name;
        p.type = type;
        data->parameters.push_back(p);
    }
    engine::AnimatorLayerData layer;
    layer.name = "Base";
    layer.states.push_back(engine::AnimatorStateData{});
    layer.states.back().name = "Idle";
    data->layers.push_back(layer);
    data->OnLoaded();
    return data;
}

}  // namespace testing_game
