#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
class Camera;
}  // namespace engine

namespace game {

// The tutorial overlay: the screen darkened except for a hole around a point
// of interest (a screen point, or a world point seen through the main camera),
// with a pointing hand and an optional hint. The dark image's cutout is the
// `cutout` object's image; moving and scaling that object frames the point.
class UITutorialHighlight : public engine::Behaviour {
public:
    // The overlay's tween time.
    static constexpr float ShowDuration = 0.5f;
    // The hole's scale when hidden: wide enough to clear the whole screen.
    static constexpr float kHiddenScale = 30;
    static constexpr float kHintOffset = 256;
    static constexpr float kHintFadeDelay = 0.5f;
    static constexpr float kHintFadeDuration = 0.2f;
    // The hand animation trigger that scratches at the point.
    static constexpr const char* Scratch = "Scratch";

    // A full-screen button of the overlay.
    engine::Ref<engine::Button> screenButton;
    // The hole; its image gives the hole's shape.
    engine::Ref<engine::RectTransform> cutout;
    engine::Ref<engine::RectTransform> hand;
    engine::Ref<engine::Text> hintText;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("screenButton", &UITutorialHighlight::screenButton)
            .Field("cutout", &UITutorialHighlight::cutout)
            .Field("hand", &UITutorialHighlight::hand)
            .Field("hintText", &UITutorialHighlight::hintText);
    }

    void SetHandTrigger(const std::string& trigger);
    // Frames a world point (plus offset) with the hand shown.
    void ShowWorld(engine::Transform& target, float targetScale);
    void ShowWorld(engine::Transform& target, const engine::Vector3& offset, float targetScale);
    // Frames a screen point with the round hole.
    void ShowUI(const engine::Vector3& screenPosition, float targetScale, bool handEnabled);
    // Frames a screen point with a hole of the given icon's shape and a hint
    // below it; no hand.
    void ShowUI(const engine::Vector3& screenPosition, const std::string& cutOutIcon,
                const std::string& hint, float targetScale);
    // Opens the hole to the whole screen; with disableAfter the overlay is
    // switched off once it has.
    void Hide(bool disableAfter);

    // The hand's loops, to be started by the caller; they repeat while the
    // tutorial runs. The world one converts its points at each use.
    engine::Sequence TutorialCoroutineWorld(engine::Vector3 start, engine::Vector3 end);
    engine::Sequence TutorialCoroutineUI(engine::Vector3 start, engine::Vector3 end);

    void SetIsTutorial(bool isTutorial) { _isTutorial = isTutorial; }
    engine::Image* CutoutImage() const { return _cutoutImage.Get(); }
    const std::string& CircleDefault() const { return _circleDefault; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence HandLoop(engine::Vector3 start, engine::Vector3 end, bool isWorld);
    engine::Vector3 ToScreen(const engine::Vector3& world) const;
    void PlaceAt(engine::Transform& t, const engine::Vector3& screenPosition) const;
    void KillCutoutTweens();

    std::string _circleDefault;
    engine::Ref<engine::Image> _cutoutImage;
    engine::Ref<engine::Image> _handImage;
    engine::Ref<engine::Animator> _handAnimator;
    engine::Ref<engine::Camera> _mainCamera;
    bool _isTutorial = true;
};

}  // namespace game
