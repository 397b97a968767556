/*
 * Works out from an object's trigger colliders how near the hero must walk to set them off. Radius
 * measures the reach on the ground plane, and StopRadius shortens it to a distance to stop at.
 */
#include "bot/TriggerReach.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"

namespace bot {

namespace {

// A hero whose centre is this share of the reach in is inside, capsule and
// all, even where it stops a little short.
constexpr float kInsideShare = 0.7f;

}  // namespace

float TriggerReach::Radius(const engine::GameObject& object, float fallback) {
    std::vector<engine::Collider*> colliders;
    object.GetComponents<engine::Collider>(colliders);
    const engine::Vector3 scale = object.GetTransform().LossyScale();
    const float flatScale = std::max(std::abs(scale.x), std::abs(scale.z));
    // A box of 4 by 2 scaled by 1 and 3 spans 4 by 6, so its reach is 2. Other collider shapes add
    // nothing, and a reach of zero gives way to the fallback.
    float reach = 0;
    for (const engine::Collider* c : colliders) {
        if (!c->isTrigger || !c->IsActiveAndEnabled()) continue;
        if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(c))
            reach = std::max(reach, sphere->radius * flatScale);
        else if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c))
            reach = std::max(reach, 0.5f * std::min(std::abs(box->size.x * scale.x),
                                                    std::abs(box->size.z * scale.z)));
    }
    return reach > 0 ? reach : fallback;
}

// A reach of 2 gives 1.4, but a minimum of 1.5 would win over it.
float TriggerReach::StopRadius(const engine::GameObject& object, float fallback, float minimum) {
    return std::max(minimum, Radius(object, fallback) * kInsideShare);
}

}  // namespace bot
