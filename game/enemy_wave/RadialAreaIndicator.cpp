/*
 * Grows a ring's fill over time and, as a separate step, finds the damageables inside the ring.
 * The fill only changes a scale and hurts nobody, and CheckArea does not look at it, so the caller
 * decides when to check. Progress is kept in that scale alone: without fillParent, FillFraction
 * stays 0 while the coroutine still takes its full time.
 */
#include "game/enemy_wave/RadialAreaIndicator.h"

#include <algorithm>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Physics.h"
#include "game/damageables/Damageable.h"

namespace game {

ENGINE_REGISTER_TYPE(RadialAreaIndicator)

void RadialAreaIndicator::Reflect(engine::TypeBuilder& t) {
    t.Field("fillParent", &RadialAreaIndicator::fillParent)
        .Field("fillDuration", &RadialAreaIndicator::fillDuration)
        .Field("checkAreaRadius", &RadialAreaIndicator::checkAreaRadius);
}

void RadialAreaIndicator::SetFill(float fraction) {
    if (engine::Transform* fill = fillParent.Get())
        fill->SetLocalScale(engine::Vector3(std::clamp(fraction, 0.0f, 1.0f)));
}

float RadialAreaIndicator::FillFraction() const {
    const engine::Transform* fill = fillParent.Get();
    return fill ? fill->LocalScale().x : 0;
}

engine::Sequence RadialAreaIndicator::FillCoroutine() {
    SetFill(0);
    float clock = 0;
    // A ring without a duration is full at once.
    while (fillDuration > 0 && clock < fillDuration) {
        co_await engine::NextFrame{};
        clock += engine::Time::DeltaTime();
        SetFill(clock / fillDuration);
    }
    // With a duration of 1 and frames of 0.4 s the loop sets 0.4, 0.8 and 1.2 clamped to 1; this
    // line matters when the loop never ran.
    SetFill(1);
}

std::vector<Damageable*> RadialAreaIndicator::CheckArea(engine::LayerMask mask) {
    std::vector<Damageable*> found;
    const engine::Vector3 centre = GetTransform().Position();
    const int count = engine::Physics::OverlapSphereNonAlloc(
        centre, checkAreaRadius, std::span<engine::Collider*>(_detectedColliders), mask);
    for (int i = 0; i < count; ++i) {
        engine::Collider* collider = _detectedColliders[static_cast<size_t>(i)];
        Damageable* damageable = collider ? collider->GetComponent<Damageable>() : nullptr;
        if (!damageable) continue;
        // The overlap finds colliders that touch the sphere, but the object's position decides: at
        // radius 2, one standing 2.3 away is dropped even if its collider reaches in.
        if (glm::distance(damageable->GetTransform().Position(), centre) > checkAreaRadius)
            continue;
        // An object with several colliders is found once for each, but listed once.
        if (std::find(found.begin(), found.end(), damageable) == found.end())
            found.push_back(damageable);
    }
    return found;
}

}  // namespace game
