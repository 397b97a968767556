#include "game/utility/ui/FPSDisplay.h"

#include <cmath>
#include <string>

#include "engine/core/Time.h"

namespace game {

ENGINE_REGISTER_TYPE(FPSDisplay)

void FPSDisplay::Update() {
    _deltaTime += (engine::Time::UnscaledDeltaTime() - _deltaTime) * 0.1f;
    if (!fpsText || _deltaTime <= 0) return;
    // The smoothing settles a few float steps short of a steady frame time,
    // which would round a steady 60 up to 61; the tolerance absorbs that.
    const int fps = static_cast<int>(std::ceil(1.0f / _deltaTime - 1e-3f));
    fpsText->SetText(std::to_string(fps) + " FPS");
}

}  // namespace game
