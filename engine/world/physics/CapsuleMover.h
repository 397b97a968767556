#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/world/physics/CollisionLayers.h"
#include "engine/world/physics/PhysicsWorld.h"

namespace engine {

// Which sides of the capsule touched something during a move.
enum CollisionFlags : std::uint8_t {
    CollisionNone = 0,
    CollisionSides = 1,
    CollisionAbove = 2,
    CollisionBelow = 4,
};

struct MoveResult {
    Vector3 position{0, 0, 0};
    std::uint8_t flags = CollisionNone;
    bool isGrounded = false;
};

// A kinematic character mover: an upright capsule that slides along walls,
// stands on walkable ground, climbs steps up to stepOffset and never crosses a
// thin wall, however long the move (long moves are cut into short pieces).
// It collides with enabled solid colliders on the layers that interact with its
// own; triggers are ignored. Positions are the foot point of the character.
class CapsuleMover {
public:
    float radius = 0.5f;
    float height = 2.0f;
    // Centre of the capsule relative to the position.
    Vector3 center{0, 1, 0};
    // Steepest walkable ground, in degrees from flat.
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    // Gap kept between the capsule and what it rests against.
    float skinWidth = 0.08f;
    int layer = 0;
    // Further limits the layers collided with.
    LayerMask collisionMask = kAllLayers;
    // The character's own collider in the world, if it has one.
    ColliderId ignoreCollider;

    MoveResult Move(PhysicsWorld& world, const Vector3& position, const Vector3& delta);

    // Whether the last move ended on walkable ground.
    bool IsGrounded() const { return _isGrounded; }
    std::uint8_t LastFlags() const { return _flags; }
    // The capsule at a position, as the world sees it (without the skin).
    WorldShape ShapeAt(const Vector3& position, float extraRadius = 0) const;

private:
    struct Slide {
        Vector3 position{0, 0, 0};
        std::uint8_t flags = CollisionNone;
    };

    Slide SlideMove(PhysicsWorld& world, const Vector3& start, const Vector3& move,
                    bool isHorizontal) const;
    bool TryStepUp(PhysicsWorld& world, const Vector3& start, const Vector3& horizontal,
                   Slide& result) const;
    bool IsOnGround(PhysicsWorld& world, const Vector3& position) const;
    std::uint8_t Classify(const Vector3& normal) const;
    bool IsWalkable(const Vector3& normal) const;
    LayerMask Mask(const PhysicsWorld& world) const;

    bool _isGrounded = false;
    std::uint8_t _flags = CollisionNone;
};

}  // namespace engine
