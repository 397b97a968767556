#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/world/tween/TweenHandle.h"

namespace game {

// The feel of a button: it swells (or shrinks) while pressed, vibrates and
// clicks. A button that is not usable gives no feedback.
class ButtonFeedback : public engine::Behaviour,
                       public engine::IPointerDownHandler,
                       public engine::IPointerUpHandler,
                       public engine::IPointerExitHandler {
public:
    static constexpr float ScaleDuration = 0.1f;
    static constexpr float kBiggerScale = 1.1f;
    static constexpr float kSmallerScale = 0.9f;

    bool isAnimated = true;
    bool isScaleBigger = true;
    bool hasClick = true;
    bool hasHaptic = true;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("isAnimated", &ButtonFeedback::isAnimated)
            .Field("isScaleBigger", &ButtonFeedback::isScaleBigger)
            .Field("hasClick", &ButtonFeedback::hasClick)
            .Field("hasHaptic", &ButtonFeedback::hasHaptic);
    }

    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerExit(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;
    // For buttons that report long presses: the click and a selection haptic.
    virtual void OnLongPress();

    bool IsPointerDown() const { return _isPointerDown; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Usable: no button, or a button that is interactable now.
    bool IsUsable() const;
    void ScaleTo(float factor);
    engine::Transform* Target() const;

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Transform> _buttonTargetTransform;
    engine::Vector3 _startSize{1, 1, 1};
    bool _isPointerDown = false;
    engine::TweenHandle _scaleTween;
};

}  // namespace game
