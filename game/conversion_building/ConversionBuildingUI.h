#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Marks the canvas of a conversion building (its inputs and product panels).
class ConversionBuildingUI : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
};

}  // namespace game
