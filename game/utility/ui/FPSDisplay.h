#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Text.h"

namespace game {

// A frame-rate counter: smoothed unscaled frame time shown as "<n> FPS".
class FPSDisplay : public engine::Behaviour {
public:
    engine::Ref<engine::Text> fpsText;

    static void Reflect(engine::TypeBuilder& t) { t.Field("fpsText", &FPSDisplay::fpsText); }

protected:
    void Update() override;

private:
    float _deltaTime = 0;
};

}  // namespace game
