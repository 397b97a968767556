#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/ui/UIPicture.h"

namespace game {

// An on/off switch of the settings panel: a track whose picture tells the
// state and a knob that slides between two marked places. A press flips it.
class ToggleButton : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static constexpr float kKnobDuration = 0.1f;

    engine::Ref<engine::Image> toggleMainImage;
    UIPicture toggleMainOn;
    UIPicture toggleMainOff;
    engine::Ref<engine::Transform> toggleKnob;
    engine::Ref<engine::Transform> knobOnPosition;
    engine::Ref<engine::Transform> knobOffPosition;
    bool value = true;

    // The new value after a press.
    engine::Event<bool> OnValueChange;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("toggleMainImage", &ToggleButton::toggleMainImage)
            .Field("toggleMainOn", &ToggleButton::toggleMainOn)
            .Field("toggleMainOff", &ToggleButton::toggleMainOff)
            .Field("toggleKnob", &ToggleButton::toggleKnob)
            .Field("knobOnPosition", &ToggleButton::knobOnPosition)
            .Field("knobOffPosition", &ToggleButton::knobOffPosition)
            .Field("value", &ToggleButton::value);
    }

    // Shows the state without raising OnValueChange.
    void SetValue(bool state);
    bool Value() const { return value; }

    void OnPointerDown(const engine::PointerEventData& data) override;

protected:
    void OnDestroy() override;

private:
    engine::TweenHandle _knobTween;
};

}  // namespace game
