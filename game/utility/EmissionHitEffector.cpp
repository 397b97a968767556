/*
 * Awake settles the renderer list, then a hit sends DoEffect through the materials of those still
 * alive, and FlashMaterial starts a tween on each toward effectColor. When that rise completes, it
 * starts a second tween to defaultColor. _isInEffect covers the rise alone: DoEffect sets it, and
 * the completion callback of a renderer's last material clears it.
 */
#include "game/utility/EmissionHitEffector.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"

namespace game {

ENGINE_REGISTER_TYPE(EmissionHitEffector)

void EmissionHitEffector::Awake() {
    if (renderers.empty()) {
        for (engine::Renderer* r : GetGameObject().GetComponentsInChildren<engine::Renderer>())
            if (r->IsEnabled()) renderers.emplace_back(r);
    }
    // Private copies now, once, instead of on the first hit.
    for (const auto& r : renderers)
        if (r) r->GetMaterials();
}

bool EmissionHitEffector::IsInEffect() const {
    if (!_isInEffect) return false;
    return std::any_of(_flashingRenderers.begin(), _flashingRenderers.end(),
                       [](const engine::Ref<engine::Renderer>& r) { return static_cast<bool>(r); });
}

void EmissionHitEffector::DoEffect() {
    if (IsInEffect()) return;
    _isInEffect = true;
    _flashingRenderers.clear();
    for (const auto& r : renderers) {
        if (!r) continue;
        std::vector<engine::Material*> materials = r->GetMaterials();
        // One material per renderer carries the end signal; its siblings share the same delay and
        // duration.
        for (size_t i = 0; i < materials.size(); ++i)
            FlashMaterial(*materials[i], i + 1 == materials.size());
        if (!materials.empty()) _flashingRenderers.push_back(r);
    }
    // Nothing left to flash: do not stay locked in the effect.
    if (_flashingRenderers.empty()) _isInEffect = false;
}

void EmissionHitEffector::FlashMaterial(engine::Material& material, bool isLastOfRenderer) {
    // Both tweens are registered under the material, so this stops a fade back still running
    // before the new rise writes the same colour.
    engine::TweenService::Current().Kill(&material);
    engine::Ref<engine::Material> mat(&material);
    engine::Ref<EmissionHitEffector> self(this);
    auto getter = [mat] { return mat ? mat->GetColor(kEmissionProperty) : engine::Color{}; };
    auto setter = [mat](const engine::Color& c) {
        if (mat) mat->SetColor(kEmissionProperty, c);
    };
    const engine::Color back = defaultColor;
    const float duration = effectDuration;
    // At the default 0.2 s the rise waits 0.05 s, runs to about 0.25 s, and the fade back lasts
    // another 0.2 s.
    engine::Tweens::ColorTo(getter, setter, effectColor, duration, &material)
        .SetDelay(duration * 0.25f)
        .OnComplete([mat, self, getter, setter, back, duration, isLastOfRenderer] {
            if (mat) engine::Tweens::ColorTo(getter, setter, back, duration, mat.Get());
            if (isLastOfRenderer && self) self->_isInEffect = false;
        });
}

}  // namespace game
