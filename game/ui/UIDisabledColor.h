#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Greys out the text and the image of its object while disabled, and gives
// them back their own colours when enabled again.
class UIDisabledColor : public engine::Behaviour {
public:
    engine::Color disabledColor{0.55f, 0.55f, 0.55f, 1};
    engine::Event<> OnDisabled;
    engine::Event<> OnEnabled;

    static void Reflect(engine::TypeBuilder& t) { t.Field("disabledColor", &UIDisabledColor::disabledColor); }

    // true restores the remembered colours, false paints both with disabledColor.
    void SetState(bool state);

protected:
    void Awake() override;

private:
    engine::Color _textColor{1, 1, 1, 1};
    engine::Color _imageColor{1, 1, 1, 1};
    bool _isRemembered = false;
};

}  // namespace game
