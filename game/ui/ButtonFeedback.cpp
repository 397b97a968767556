/*
 * Answers pointer events on a button with scaling, haptics and a click sound. A press sets
 * _isPointerDown, and leaving or releasing acts only while it is set, so a release after leaving
 * is silent. Scaling runs through one tween handle and is measured from the size read in Awake.
 */
#include "game/ui/ButtonFeedback.h"

#include "engine/core/GameObject.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/HapticManager.h"
#include "game/ui/UISound.h"

namespace game {

ENGINE_REGISTER_TYPE(ButtonFeedback)

void ButtonFeedback::Awake() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        if (engine::Graphic* target = button->targetGraphic.Get()) _buttonTargetTransform = &target->GetTransform();
    // Must follow the lookup above: Target() falls back to this object's transform while no
    // graphic is stored.
    _startSize = Target()->LocalScale();
}

void ButtonFeedback::OnDestroy() { _scaleTween.Kill(); }

engine::Transform* ButtonFeedback::Target() const {
    engine::Transform* target = _buttonTargetTransform.Get();
    return target ? target : &GetTransform();
}

bool ButtonFeedback::IsUsable() const {
    if (!_button) return IsActiveAndEnabled();
    return _button->IsInteractable();
}

void ButtonFeedback::ScaleTo(float factor) {
    // The old tween goes first, so two do not pull on one scale. Factors apply to _startSize, so
    // repeated presses give 1.1 of it, not 1.21.
    _scaleTween.Kill();
    _scaleTween = engine::Tweens::Scale(*Target(), _startSize * factor, ScaleDuration).SetUnscaled();
}

void ButtonFeedback::OnPointerDown(const engine::PointerEventData&) {
    if (!IsUsable()) return;
    _isPointerDown = true;
    if (hasHaptic) HapticManager::GenerateHaptic(PresetType::MediumImpact);
    if (isAnimated) ScaleTo(isScaleBigger ? kBiggerScale : kSmallerScale);
}

void ButtonFeedback::OnPointerExit(const engine::PointerEventData&) {
    if (!_isPointerDown) return;
    _isPointerDown = false;
    if (IsUsable() && isAnimated) ScaleTo(1);
}

void ButtonFeedback::OnPointerUp(const engine::PointerEventData&) {
    if (!_isPointerDown) return;
    _isPointerDown = false;
    // Sound and haptic need only the earlier press, not a button still usable now.
    if (hasClick) UISound::PlayClick();
    if (hasHaptic) HapticManager::GenerateHaptic(PresetType::Selection);
    if (IsUsable() && isAnimated) ScaleTo(1);
}

void ButtonFeedback::OnLongPress() {
    if (hasClick) UISound::PlayClick();
    if (hasHaptic) HapticManager::GenerateHaptic(PresetType::Selection);
}

}  // namespace game
