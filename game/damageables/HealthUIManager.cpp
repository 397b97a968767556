/*
 * Draws the health bar and fades it. Refresh writes fill and number and then calls Show; Show and
 * Hide flip a shared flag and start a fade only when it changes. The flag therefore has to match
 * the last requested state, or the next fade is skipped.
 */
#include "game/damageables/HealthUIManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/extensions/IntegerExtensions.h"

namespace game {

ENGINE_REGISTER_TYPE(HealthUIManager)

void HealthUIManager::Refresh(float maxHealth, float currentHealth) {
    if (healthBarSlider)
        healthBarSlider->fillAmount =
            maxHealth > 0 ? std::clamp(currentHealth / maxHealth, 0.0f, 1.0f) : 0;
    // Rounding up keeps a living object from reading 0: a health of 0.3 shows as 1.
    if (healthText)
        healthText->SetText(IntegerExtensions::LargeIntToString(
            static_cast<int>(std::ceil(std::max(currentHealth, 0.0f)))));
    Show();
}

void HealthUIManager::FadeTo(float alpha, float delay) {
    if (!canvasGroup) return;
    // Ends a fade still in progress, so that a fade-in and a fade-out do not both write the alpha.
    engine::TweenService::Current().Kill(canvasGroup.Get());
    // The callbacks hold their own reference and test it, since the group may be gone while the
    // tween still runs.
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    engine::Tweens::Float([group] { return group ? group->alpha : 0.0f; },
                          [group](float a) {
                              if (group) group->alpha = a;
                          },
                          alpha, 0.5f, canvasGroup.Get())
        .SetDelay(delay);
}

void HealthUIManager::Show() {
    // Refreshes can come in each frame during regain; without this check each would restart the
    // fade.
    if (_isShowing) return;
    _isShowing = true;
    FadeTo(1, 0);
}

void HealthUIManager::Hide() {
    if (!_isShowing) return;
    _isShowing = false;
    FadeTo(0, 0.5f);
}

void HealthUIManager::CompletelyShowTheUI() {
    GetGameObject().SetActive(true);
    Show();
}

void HealthUIManager::CompletelyHideTheUI() {
    GetGameObject().SetActive(false);
    // Also resets the flag, so that a later Show fades the bar in again.
    Hide();
}

}  // namespace game
