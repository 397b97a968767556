/*
 * Fades a panel in and out as the player enters and leaves a trigger. Start hides the panel,
 * OnTriggerEnter switches it on and fades up, and OnTriggerExit fades down and then switches it
 * off. Each handler kills the running fade first, since two fades would write the same alpha.
 */
#include "game/player/PlayerCanvasGroupDisplayArea.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerCanvasGroupDisplayArea)

void PlayerCanvasGroupDisplayArea::Start() {
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->GetGameObject().SetActive(false);
    }
}

// The search goes up through the parents, so a collider on a child of the player counts too.
bool PlayerCanvasGroupDisplayArea::IsPlayer(engine::Collider& other) {
    return other.GetGameObject().GetComponentInParent<Player>() != nullptr;
}

void PlayerCanvasGroupDisplayArea::OnTriggerEnter(engine::Collider& other) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group || !IsPlayer(other)) return;
    group->GetGameObject().SetActive(true);
    engine::TweenService::Current().Kill(group);
    // Each entry starts from zero, even if a fade-out was half done; leaving fades from the
    // current alpha.
    group->alpha = 0;
    FadeTo(1, false);
}

void PlayerCanvasGroupDisplayArea::OnTriggerExit(engine::Collider& other) {
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group || !IsPlayer(other)) return;
    engine::TweenService::Current().Kill(group);
    FadeTo(0, true);
}

void PlayerCanvasGroupDisplayArea::FadeTo(float alpha, bool isDeactivatedAfter) {
    // The callbacks hold their own reference to the panel instead of this area, so they do not
    // depend on the area still existing.
    engine::Ref<engine::CanvasGroup> ref = canvasGroup;
    auto handle = engine::Tweens::Float([ref] { return ref ? ref->alpha : 0.0f; },
                                        [ref](float v) {
                                            if (ref) ref->alpha = v;
                                        },
                                        alpha, kFadeSeconds, ref.Get());
    if (isDeactivatedAfter)
        handle.OnComplete([ref] {
            if (ref) ref->GetGameObject().SetActive(false);
        });
}

}  // namespace game
