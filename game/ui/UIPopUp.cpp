/*
 * Shows and hides a pop-up with two separate tweens, one scaling an optional part and one driving
 * the canvas group's opacity. Showing and hiding both make sure the group exists and stop the
 * running tweens before starting new ones, so the last call wins and a new show drops the
 * switch-off waiting at the end of an unfinished hide.
 */
#include "game/ui/UIPopUp.h"

#include "engine/core/GameObject.h"
#include "engine/world/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_TYPE(UIPopUp)

void UIPopUp::Awake() { EnsureGroup(); }

void UIPopUp::OnDestroy() { StopTweens(); }

void UIPopUp::EnsureGroup() {
    if (canvasGroup) return;
    engine::CanvasGroup* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup = group;
}

engine::GameObject& UIPopUp::Root() const {
    return canvasGroup ? canvasGroup->GetGameObject() : GetGameObject();
}

// Goes by the current opacity, so a pop-up halfway through a fade, at 0.5 say, does not count as
// showing although its root is active.
bool UIPopUp::IsShowing() const {
    return Root().IsActiveInHierarchy() && canvasGroup && canvasGroup->alpha >= kShownAlpha;
}

void UIPopUp::StopTweens() {
    _scaleTween.Kill();
    _fadeTween.Kill();
}

void UIPopUp::ShowPopUp(float delay) {
    EnsureGroup();
    Root().SetActive(true);
    StopTweens();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (engine::Transform* scaled = groupTransform.Get()) {
        scaled->SetLocalScale({0, 0, 0});
        _scaleTween = engine::Tweens::Scale(*scaled, 1.0f, kTweenDuration)
                          .SetEase(engine::Ease::OutBack)
                          .SetDelay(delay)
                          .SetUnscaled();
    }
    // Zeroed now rather than when the delay ends, so the active root stays invisible while it
    // waits.
    group->alpha = 0;
    _fadeTween = engine::Tweens::Value(0, 1, kTweenDuration, [group](float a) { group->alpha = a; }, group)
                     .SetDelay(delay)
                     .SetUnscaled();
}

void UIPopUp::HidePopUp() {
    EnsureGroup();
    StopTweens();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!Root().IsActiveSelf()) {
        group->alpha = 0;  // already hidden: nothing to animate
        return;
    }
    if (engine::Transform* scaled = groupTransform.Get())
        _scaleTween = engine::Tweens::Scale(*scaled, 0.0f, kTweenDuration).SetEase(engine::Ease::InBack).SetUnscaled();
    engine::Ref<engine::GameObject> root = &Root();
    // Starts from the opacity of the moment, so hiding during a fade-in at 0.4 fades from 0.4
    // without a jump.
    _fadeTween = engine::Tweens::Float([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0,
                                       kTweenDuration, group)
                     .SetUnscaled()
                     .OnComplete([root] {
                         if (engine::GameObject* r = root.Get()) r->SetActive(false);
                     });
}

}  // namespace game
