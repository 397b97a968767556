#pragma once
#include "engine/world/physics/Collider.h"

namespace engine {

// A box of the given full size around the centre, turning and scaling with
// its object.
class BoxCollider : public Collider {
public:
    Vector3 size{1, 1, 1};

    static void Reflect(TypeBuilder& t) {
        Collider::Reflect(t);
        t.Field("size", &BoxCollider::size);
    }
    ColliderShape LocalShape() const override { return BoxShape{center, size * 0.5f}; }
};

}  // namespace engine
