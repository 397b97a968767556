/*
 * Moves and scales a hole and a hand over points on the screen by placing their rects in pixels
 * and tweening them. World points are first turned into screen points, and the show calls end in
 * the basic ShowUI, which resets the icon and the hint before the variant with a hint sets its
 * own. Tweens are killed by their target, so they must be started on the same transform, image or
 * text. The show calls do not switch the overlay's own object on.
 */
#include "game/ui/UITutorialHighlight.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(UITutorialHighlight)

namespace {

constexpr float kHandPause = 0.2f;
constexpr float kHandPressSeconds = 0.2f;
constexpr float kHandPressedScale = 0.75f;
constexpr float kHandMoveSeconds = 1.5f;
constexpr float kHandRestSeconds = 0.5f;

}  // namespace

void UITutorialHighlight::Awake() {
    // Goes on after switching itself off, so the references below are ready if the overlay is
    // switched on later.
    if (!DataManager::IsTutorial()) GetGameObject().SetActive(false);
    _mainCamera = engine::Camera::Main();
    if (engine::RectTransform* hole = cutout.Get()) {
        _cutoutImage = hole->GetGameObject().GetComponent<engine::Image>();
        // Remembered because the hint variant of ShowUI replaces the icon, and the basic one puts
        // this back.
        if (engine::Image* image = _cutoutImage.Get()) _circleDefault = image->icon;
    }
    if (engine::RectTransform* h = hand.Get()) {
        _handImage = h->GetGameObject().GetComponent<engine::Image>();
        _handAnimator = h->GetGameObject().GetComponentInChildren<engine::Animator>();
    }
}

// The tween callbacks hold raw image and text pointers, so their tweens are killed here along with
// those of the transforms.
void UITutorialHighlight::OnDestroy() {
    KillCutoutTweens();
    if (engine::RectTransform* h = hand.Get())
        engine::TweenService::Current().Kill(&h->GetTransform());
    if (engine::Image* image = _handImage.Get()) engine::TweenService::Current().Kill(image);
    if (engine::Text* hint = hintText.Get()) engine::TweenService::Current().Kill(hint);
}

// Also cancels the switch-off that Hide leaves at the end of its scale tween, so showing again
// during a hide keeps the overlay on.
void UITutorialHighlight::KillCutoutTweens() {
    if (engine::RectTransform* hole = cutout.Get())
        engine::TweenService::Current().Kill(&hole->GetTransform());
}

void UITutorialHighlight::SetHandTrigger(const std::string& trigger) {
    if (engine::Animator* animator = _handAnimator.Get()) animator->SetTrigger(trigger);
}

engine::Vector3 UITutorialHighlight::ToScreen(const engine::Vector3& world) const {
    // Looks the camera up again when the one found in Awake is gone; with none at all the point
    // passes through unconverted.
    const engine::Camera* camera = _mainCamera ? _mainCamera.Get() : engine::Camera::Main();
    if (!camera) return world;
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y, 0};
}

void UITutorialHighlight::PlaceAt(engine::Transform& t, const engine::Vector3& screenPosition) const {
    // An overlay canvas's world space is the screen in pixels. The rect is
    // told too, so the next layout keeps the place.
    const engine::Vector3 world(screenPosition.x, screenPosition.y, t.Position().z);
    if (auto* rect = t.GetGameObject().GetComponent<engine::RectTransform>()) {
        // The parents first, laid out where the next layout puts them.
        if (engine::RectTransform* parentRect = rect->ParentRect()) parentRect->ApplyChain();
        const engine::Transform* parent = t.Parent();
        // The rect takes its place in the parent's space, so the pixel position is converted
        // through the parent, which must be laid out by now.
        const engine::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
        rect->SetLocalPivotPosition({local.x, local.y});
    }
    t.SetPosition(world);
}

void UITutorialHighlight::ShowWorld(engine::Transform& target, float targetScale) {
    ShowWorld(target, engine::Vector3(0), targetScale);
}

void UITutorialHighlight::ShowWorld(engine::Transform& target, const engine::Vector3& offset,
                                    float targetScale) {
    // The offset is in world units, added before the projection. The target is read once, so the
    // hole does not follow it if it moves.
    ShowUI(ToScreen(target.Position() + offset), targetScale, true);
}

void UITutorialHighlight::ShowUI(const engine::Vector3& screenPosition, float targetScale,
                                 bool handEnabled) {
    if (engine::Text* hint = hintText.Get()) hint->GetGameObject().SetActive(false);
    if (engine::Image* image = _cutoutImage.Get()) image->icon = _circleDefault;
    if (engine::RectTransform* hole = cutout.Get()) {
        KillCutoutTweens();
        engine::Transform& t = hole->GetTransform();
        // The hole jumps to the point and just its scale is animated, from whatever it was: after
        // a finished Hide it closes in from 30.
        PlaceAt(t, screenPosition);
        engine::Tweens::Scale(t, targetScale, ShowDuration).SetEase(engine::Ease::OutCubic);
    }
    if (engine::RectTransform* h = hand.Get()) {
        h->GetGameObject().SetActive(handEnabled);
        if (handEnabled) PlaceAt(h->GetTransform(), screenPosition);
    }
}

void UITutorialHighlight::ShowUI(const engine::Vector3& screenPosition,
                                 const std::string& cutOutIcon, const std::string& hint,
                                 float targetScale) {
    // Runs first because it hides the hint and restores the default icon, which would undo the
    // lines below.
    ShowUI(screenPosition, targetScale, true);
    if (engine::Image* image = _cutoutImage.Get()) image->icon = cutOutIcon;
    if (engine::RectTransform* h = hand.Get()) h->GetGameObject().SetActive(false);
    engine::Text* text = hintText.Get();
    if (!text) return;
    text->SetText(hint);
    text->GetGameObject().SetActive(true);
    // Screen y grows upwards, so subtracting puts the hint below: a point at y 800 gives 544.
    PlaceAt(text->GetTransform(), screenPosition - engine::Vector3(0, kHintOffset, 0));
    engine::TweenService::Current().Kill(text);
    // Transparent through the delay of 0.5 s, then opaque after a further 0.2 s.
    text->color = {1, 1, 1, 0};
    engine::Tweens::ColorTo([text] { return text->color; },
                            [text](const engine::Color& c) { text->color = c; }, {1, 1, 1, 1},
                            kHintFadeDuration, text)
        .SetDelay(kHintFadeDelay);
}

void UITutorialHighlight::Hide(bool disableAfter) {
    if (engine::RectTransform* h = hand.Get()) h->GetGameObject().SetActive(false);
    if (engine::Text* hint = hintText.Get()) hint->GetGameObject().SetActive(false);
    engine::RectTransform* hole = cutout.Get();
    if (!hole) {
        if (disableAfter) GetGameObject().SetActive(false);
        return;
    }
    KillCutoutTweens();
    engine::Transform& t = hole->GetTransform();
    const engine::Vector2 middle = engine::Canvas::ScreenSize() * 0.5f;
    engine::Tweens::Move(t, {middle.x, middle.y, t.Position().z}, ShowDuration);
    // The overlay is switched off when the scale tween ends, and self is checked then because the
    // object may be gone by that time.
    engine::Ref<UITutorialHighlight> self = this;
    engine::Tweens::Scale(t, kHiddenScale, ShowDuration)
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self, disableAfter] {
            if (UITutorialHighlight* overlay = self.Get(); overlay && disableAfter)
                overlay->GetGameObject().SetActive(false);
        });
}

engine::Sequence UITutorialHighlight::TutorialCoroutineWorld(engine::Vector3 start,
                                                             engine::Vector3 end) {
    return HandLoop(start, end, true);
}

engine::Sequence UITutorialHighlight::TutorialCoroutineUI(engine::Vector3 start,
                                                          engine::Vector3 end) {
    return HandLoop(start, end, false);
}

engine::Sequence UITutorialHighlight::HandLoop(engine::Vector3 start, engine::Vector3 end,
                                               bool isWorld) {
    // The flag is read once a pass, so clearing it lets the current pass finish. A pass takes 0.2
    // + 0.2 + 1.5 + 0.5 = 2.4 s.
    while (_isTutorial) {
        co_await engine::WaitSeconds{kHandPause};
        engine::RectTransform* h = hand.Get();
        engine::Image* image = _handImage.Get();
        if (!h) co_return;
        engine::Transform& t = h->GetTransform();
        PlaceAt(t, isWorld ? ToScreen(start) : start);
        if (image)
            engine::Tweens::ColorTo([image] { return image->color; },
                                    [image](const engine::Color& c) { image->color = c; },
                                    engine::Color(1, 1, 1, 1), kHandPressSeconds, image);
        engine::Tweens::Scale(t, kHandPressedScale, kHandPressSeconds);
        co_await engine::WaitSeconds{kHandPause};
        // Converted after the wait, so the end point takes in a camera move made since the press.
        const engine::Vector3 to = isWorld ? ToScreen(end) : end;
        engine::Tweens::Move(t, {to.x, to.y, t.Position().z}, kHandMoveSeconds)
            .SetEase(engine::Ease::InOutCubic);
        co_await engine::WaitSeconds{kHandMoveSeconds};
        if (image)
            engine::Tweens::Fade([image] { return image->color; },
                                 [image](const engine::Color& c) { image->color = c; }, 0,
                                 kHandPressSeconds, image);
        engine::Tweens::Scale(t, 1.0f, kHandPressSeconds);
        co_await engine::WaitSeconds{kHandRestSeconds};
    }
}

}  // namespace game
