#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/render/SpriteRenderer.h"
#include "engine/world/render/TextRenderer.h"
#include "game/utility/object_pooling/PoolObjectBase.h"

namespace game {

// A pooled floating text in the world: it fades and pops in where it is
// placed, leaves by the chosen disappearance and goes back to its pool. It
// always faces the viewer.
class WorldTextEffect : public PoolObjectBase {
public:
    enum class DisappearTypes { JustFadeOut = 0, JumpAndFadeOut = 1, SlideUpAndFadeOut = 2 };

    engine::Ref<engine::TextRenderer> text;
    std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;
    DisappearTypes disappearType = DisappearTypes::JustFadeOut;

    static void Reflect(engine::TypeBuilder& t) {
        PoolObjectBase::Reflect(t);
        t.Field("text", &WorldTextEffect::text)
            .Field("spriteRenderers", &WorldTextEffect::spriteRenderers)
            .Field("disappearType", &WorldTextEffect::disappearType);
    }

    // Shows the text at pos; an empty textValue keeps the text shown before.
    void Initialize(const engine::Vector3& pos, const std::string& textValue);
    // A copy of the template showing the text at pos: from the template's
    // pool when it has one, else a new instance. Null when none can be made.
    static WorldTextEffect* Spawn(const WorldTextEffect& templ, const engine::Vector3& pos,
                                  const std::string& textValue);
    // Back to the pool at once.
    virtual void DestroySelf();

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Sequence Disappear();
    void FadeAll(float toAlpha, float duration, float delay);

    engine::Ref<engine::Camera> _camera;
    // Where the text sits under the object in the template; every use starts
    // from there, not from where the last one left it.
    engine::Vector3 _textStartLocalPosition{0, 0, 0};
};

}  // namespace game
