#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Pops the object in from nothing to unit scale whenever it is enabled.
class ScaleUpAppear : public engine::Behaviour {
public:
    float delay = 0;

    static void Reflect(engine::TypeBuilder& t) { t.Field("delay", &ScaleUpAppear::delay); }

protected:
    void OnEnable() override;
};

}  // namespace game
