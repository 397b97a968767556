#pragma once
#include "engine/core/Math.h"
#include "engine/world/physics/ColliderShape.h"

namespace engine::collision {

// The first contact of a shape moved in a straight line against a still one.
struct SweepHit {
    // Part of the displacement travelled at the contact, in [0, 1].
    float fraction = 0;
    // Points from the target towards the moving shape at the contact.
    Vector3 normal{0, 1, 0};
    // A point where the two touch.
    Vector3 point{0, 0, 0};
    // The shapes already overlapped before moving (fraction 0).
    bool isStartOverlap = false;
};

// Moves `moving` by `displacement` without turning it and finds the first
// contact with `target`; touching counts. Spheres and capsules are exact
// against every shape; a box swept against a box is tested at steps of half
// the thinnest of the two, so it may meet it up to that much late.
bool Sweep(const WorldShape& moving, const Vector3& displacement, const WorldShape& target,
           SweepHit& hit);

// The shape moved by an offset.
WorldShape Translated(const WorldShape& shape, const Vector3& offset);

}  // namespace engine::collision
