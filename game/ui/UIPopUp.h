#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/world/tween/TweenHandle.h"

namespace game {

// The base of every pop-up and screen. Showing switches the root object (the
// canvas group's object) on and grows the scaling part from 0 while the group
// fades in; hiding shrinks and fades it out and then switches the root off.
// Both run on real time, so a paused or slowed game still opens its screens.
class UIPopUp : public engine::Behaviour {
public:
    static constexpr float kTweenDuration = 0.25f;
    // The opacity at which the pop-up counts as shown.
    static constexpr float kShownAlpha = 0.99f;

    // The pop-up's opacity; its object is the root shown and hidden. When
    // unset, a group is added to this object.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The part that scales; when unset nothing scales.
    engine::Ref<engine::Transform> groupTransform;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("canvasGroup", &UIPopUp::canvasGroup).Field("groupTransform", &UIPopUp::groupTransform);
    }

    virtual void ShowPopUp(float delay = 0);
    virtual void HidePopUp();
    // The root is active and the fade-in has reached full opacity.
    bool IsShowing() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    engine::GameObject& Root() const;

private:
    void EnsureGroup();
    void StopTweens();

    engine::TweenHandle _scaleTween;
    engine::TweenHandle _fadeTween;
};

}  // namespace game
