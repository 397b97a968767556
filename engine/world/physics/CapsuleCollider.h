#pragma once
#include "engine/world/physics/Collider.h"

namespace engine {

// A capsule around the centre running along one local axis (0 = x, 1 = y,
// 2 = z); height is the full length, caps included.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    static void Reflect(TypeBuilder& t) {
        Collider::Reflect(t);
        t.Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }
    // A direction outside 0..2 is read as the y axis (the world reports it).
    ColliderShape LocalShape() const override {
        return CapsuleShape{center, radius, height, direction};
    }
};

}  // namespace engine
