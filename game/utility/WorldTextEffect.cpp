/*
 * Spawn takes a copy from the pool or instantiates one, and Initialize starts its fade in, its
 * scale-in and the Disappear sequence. Disappear starts the exit motion and a fade out delayed by
 * one second, waits until the fade is over and calls DestroySelf. Copies are reused, so Initialize
 * must stop old sequences and tweens before it resets positions and alphas.
 */
#include "game/utility/WorldTextEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/extensions/TransformExtensions.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(WorldTextEffect)

namespace {

template <class R>
void Fade(R& renderer, float toAlpha, float duration, float delay) {
    // The tween may outlive the renderer, so its callbacks go through a Ref and test it.
    engine::Ref<R> ref(&renderer);
    engine::Tweens::Fade([ref] { return ref ? ref->color : engine::Color{}; },
                         [ref](const engine::Color& c) {
                             if (ref) ref->color = c;
                         },
                         toAlpha, duration, &renderer)
        .SetDelay(delay);
}

}  // namespace

void WorldTextEffect::Awake() {
    if (text) _textStartLocalPosition = text->GetTransform().LocalPosition();
}

void WorldTextEffect::FadeAll(float toAlpha, float duration, float delay) {
    if (text) Fade(*text, toAlpha, duration, delay);
    for (const auto& s : spriteRenderers)
        if (s) Fade(*s, toAlpha, duration, delay);
}

void WorldTextEffect::Initialize(const engine::Vector3& pos, const std::string& textValue) {
    if (!_camera) _camera = engine::Camera::Main();
    // A Disappear left from the previous use would otherwise send the object back to the pool in
    // the middle of this one.
    StopAllSequences();
    GetTransform().SetPosition(pos);
    if (text) {
        // The fades are registered under the renderer, a different key from its game object, so
        // both are killed.
        engine::TweenService::Current().Kill(text.Get());
        engine::TweenService::Current().Kill(&text->GetGameObject());
        text->GetTransform().SetLocalPosition(_textStartLocalPosition);
        if (!textValue.empty()) text->text = textValue;
        text->SetAlpha(0);
    }
    for (const auto& s : spriteRenderers) {
        if (!s) continue;
        engine::TweenService::Current().Kill(s.Get());
        s->color.w = 0;
    }
    FadeAll(1, 0.25f, 0);
    StartSequence(TransformExtensions::DoScale(GetTransform(), 0.25f, 0, false, false));
    StartSequence(Disappear());
}

WorldTextEffect* WorldTextEffect::Spawn(const WorldTextEffect& templ, const engine::Vector3& pos,
                                        const std::string& textValue) {
    WorldTextEffect* copy = nullptr;
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (pools && templ.GetOwnerPoolIndex() >= 0) {
        copy = pools->GetObjectFromPoolAs<WorldTextEffect>(templ);
    } else if (engine::GameObject* made = engine::Runtime::Current().Instantiate(templ.GetGameObject())) {
        copy = made->GetComponent<WorldTextEffect>();
    }
    if (copy) copy->Initialize(pos, textValue);
    return copy;
}

engine::Sequence WorldTextEffect::Disappear() {
    // Read once here: the slide's two moves both count from this height, not from where the first
    // one ends.
    const engine::Vector3 origin = GetTransform().Position();
    float fadeDuration = 1;
    if (disappearType == DisappearTypes::JumpAndFadeOut && text) {
        const engine::Vector3 to =
            origin + GetTransform().Forward() * 0.75f + engine::Vectors::Up * 1.25f;
        engine::Tweens::Jump(text->GetTransform(), to, 1, 1, 0.5f);
    } else if (disappearType == DisappearTypes::SlideUpAndFadeOut) {
        // From a height of 2, the text reaches 2.5 after 0.25 s, holds until 1 s, then climbs to 4
        // by 1.75 s, when the shorter fade ends too.
        fadeDuration = 0.75f;
        if (text) {
            engine::Tweens::MoveY(text->GetTransform(), origin.y + 0.5f, 0.25f);
            engine::Tweens::MoveY(text->GetTransform(), origin.y + 2, 0.75f).SetDelay(1);
        }
    }
    // The one-second delay lets the 0.25 s fade in finish first.
    FadeAll(0, fadeDuration, 1);
    engine::WaitSeconds faded{1 + fadeDuration};
    co_await faded;
    DestroySelf();
}

void WorldTextEffect::Update() {
    if (_camera) GetTransform().SetForward(_camera->GetTransform().Forward());
}

void WorldTextEffect::DestroySelf() {
    if (ObjectPoolingManager* manager = ObjectPoolingManager::Instance()) {
        manager->ReturnObjectToPool(this);
    } else {
        GetGameObject().SetActive(false);  // no pool to go back to: at least hide it
    }
}

}  // namespace game
