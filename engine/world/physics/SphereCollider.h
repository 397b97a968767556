#pragma once
#include "engine/world/physics/Collider.h"

namespace engine {

// A sphere around the centre; its radius grows with the largest scale axis.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    static void Reflect(TypeBuilder& t) {
        Collider::Reflect(t);
        t.Field("radius", &SphereCollider::radius);
    }
    ColliderShape LocalShape() const override { return SphereShape{center, radius}; }
};

}  // namespace engine
