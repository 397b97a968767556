/*
 * Holds the loading progress and mirrors it to the bar's fill.
 */
#include "game/ui/UILoading.h"

#include <algorithm>
#include <cmath>

namespace game {

ENGINE_REGISTER_TYPE(UILoading)

void UILoading::SetProgress(float progress) {
    // Tested before clamping, which would let not-a-number through: 1.3 becomes 1, but an infinity
    // becomes 0.
    _progress = std::isfinite(progress) ? std::clamp(progress, 0.0f, 1.0f) : 0.0f;
    if (engine::Image* fill = loadingBarFill.Get()) fill->fillAmount = _progress;
}

}  // namespace game
