#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

// A world-space health bar: a filled image, the health as a number, and a
// canvas group that fades the whole bar in on every change and out after
// death. World-space canvases are seen through the main camera, so the bar
// needs no camera of its own.
class HealthUIManager : public engine::Behaviour {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // Filled from 0 to 1 with the health fraction.
    engine::Ref<engine::Image> healthBarSlider;
    engine::Ref<engine::Text> healthText;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("canvasGroup", &HealthUIManager::canvasGroup)
            .Field("healthBarSlider", &HealthUIManager::healthBarSlider)
            .Field("healthText", &HealthUIManager::healthText);
    }

    // Fill = current / maximum; the text is the health rounded up, never
    // below 0 (a lethal hit leaves the health negative). Then Show().
    void Refresh(float maxHealth, float currentHealth);
    void Show();
    // Fades out after half a second.
    void Hide();
    void CompletelyShowTheUI();
    void CompletelyHideTheUI();
    bool IsShowing() const { return _isShowing; }

private:
    void FadeTo(float alpha, float delay);

    bool _isShowing = false;
};

}  // namespace game
