#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/Renderer.h"

namespace game {

// Flashes the emission of an object's materials when it is hit. Each renderer
// works on its own material copies (made when the effector wakes), so one
// object's flash never lights others that share the material.
class EmissionHitEffector : public engine::Behaviour {
public:
    // Empty: every active renderer under the object.
    std::vector<engine::Ref<engine::Renderer>> renderers;
    engine::Color defaultColor{0, 0, 0, 1};
    engine::Color effectColor{0.5f, 0.5f, 0.5f, 1};
    float effectDuration = 0.2f;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("renderers", &EmissionHitEffector::renderers)
            .Field("defaultColor", &EmissionHitEffector::defaultColor)
            .Field("effectColor", &EmissionHitEffector::effectColor)
            .Field("effectDuration", &EmissionHitEffector::effectDuration);
    }

    // Ignored while the flash rises; during the fade back it starts again
    // from the current colour. A flash whose renderers have all been
    // destroyed is over.
    void DoEffect();
    bool IsInEffect() const;

    static constexpr const char* kEmissionProperty = "_EmissionColor";

protected:
    void Awake() override;

private:
    void FlashMaterial(engine::Material& material, bool isLastOfRenderer);

    bool _isInEffect = false;
    // The renderers of the running flash: their rise ends it, and so does
    // their destruction, which kills the rise before it can.
    std::vector<engine::Ref<engine::Renderer>> _flashingRenderers;
};

}  // namespace game
