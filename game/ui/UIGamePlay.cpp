/*
 * Prepares the play screen, with its joystick and an invisible damage image, and plays a 0.4
 * second flash on each hit: 0.15 in, 0.1 held, 0.15 out.
 */
#include "game/ui/UIGamePlay.h"

#include "engine/core/GameObject.h"
#include "engine/world/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_TYPE(UIGamePlay)

void UIGamePlay::Awake() {
    UIPopUp::Awake();
    if (!joystick) joystick = GetGameObject().GetComponentInChildren<engine::FloatingJoystick>(true);
    if (engine::Image* flash = ScreenDamageEffectImage.Get()) {
        flash->color.w = 0;
        flash->raycastTarget = false;  // the flash never takes a touch from the joystick
    }
}

void UIGamePlay::OnDestroy() {
    // The tween's functions hold a plain pointer to the image, so the flash is stopped before the
    // screen is torn down.
    _flashTween.Kill();
    UIPopUp::OnDestroy();
}

void UIGamePlay::ShowDamageEffect() {
    engine::Image* flash = ScreenDamageEffectImage.Get();
    if (!flash) return;
    // A new hit replaces a running flash; otherwise two tweens would write the same alpha.
    _flashTween.Kill();
    auto get = [flash] { return flash->color; };
    auto set = [flash](const engine::Color& c) { flash->color = c; };
    _flashTween = engine::Tweens::Sequence()
                      .Append(engine::Tweens::Fade(get, set, 1, kFlashInDuration, flash).SetEase(engine::Ease::OutSine))
                      .AppendInterval(kFlashOutDelay)
                      .Append(engine::Tweens::Fade(get, set, 0, kFlashOutDuration, flash));
    _flashTween.SetTarget(flash);
}

}  // namespace game
