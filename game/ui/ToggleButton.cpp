#include "game/ui/ToggleButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/HapticManager.h"
#include "game/ui/UISound.h"

namespace game {

ENGINE_REGISTER_TYPE(ToggleButton)

void ToggleButton::SetValue(bool state) {
    value = state;
    if (engine::Image* image = toggleMainImage.Get()) (state ? toggleMainOn : toggleMainOff).ApplyTo(*image);
    engine::Transform* knob = toggleKnob.Get();
    engine::Transform* mark = (state ? knobOnPosition : knobOffPosition).Get();
    if (!knob || !mark) return;
    _knobTween.Kill();
    // Laid out first: the panel may have been switched on this frame.
    for (engine::Transform* t : {knob, mark})
        if (auto* rect = t->GetGameObject().GetComponent<engine::RectTransform>()) rect->ApplyChain();
    // In the knob's parent space, so that a later change of screen size keeps it in place.
    const engine::Vector3 to = knob->Parent() ? knob->Parent()->InverseTransformPoint(mark->Position()) : mark->Position();
    _knobTween = engine::Tweens::LocalMove(*knob, to, kKnobDuration).SetUnscaled();
}

void ToggleButton::OnPointerDown(const engine::PointerEventData&) {
    SetValue(!value);
    UISound::PlayClick();
    HapticManager::GenerateHaptic(PresetType::Selection);
    OnValueChange.Raise(value);
}

void ToggleButton::OnDestroy() { _knobTween.Kill(); }

}  // namespace game
