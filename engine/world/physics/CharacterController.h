#pragma once
#include <cstdint>

#include "engine/world/physics/CapsuleMover.h"
#include "engine/world/physics/Collider.h"

namespace engine {

// The character mover as a component: an upright capsule (its own collider in
// the world, so triggers and queries find the character) that Move slides
// along walls, up steps and onto walkable ground. The position of the object
// is the point the centre is measured from (by default the feet: the centre
// sits one unit up). Scale grows the capsule: radius with the larger
// horizontal axis, height and centre with their axes.
class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    // Steepest walkable ground, in degrees from flat.
    float slopeLimit = 45.0f;
    float stepOffset = 0.3f;
    // Gap kept between the capsule and what it rests against.
    float skinWidth = 0.08f;

    CharacterController() { center = Vector3(0, 1, 0); }

    // isTrigger is not a field of the controller: it always blocks.
    static void Reflect(TypeBuilder& t) {
        t.Field("center", &CharacterController::center)
            .Field("radius", &CharacterController::radius)
            .Field("height", &CharacterController::height)
            .Field("slopeLimit", &CharacterController::slopeLimit)
            .Field("stepOffset", &CharacterController::stepOffset)
            .Field("skinWidth", &CharacterController::skinWidth);
    }

    // Moves the object by delta as far as the world lets it and returns which
    // sides touched something (CollisionFlags bits). Refused with an error
    // line, moving nothing, while the controller is not active and enabled.
    std::uint8_t Move(const Vector3& delta);
    // Whether the last move ended on walkable ground.
    bool IsGrounded() const { return _isGrounded; }
    std::uint8_t LastCollisionFlags() const { return _flags; }
    // The displacement of the last move divided by the frame time.
    Vector3 Velocity() const { return _velocity; }

    ColliderShape LocalShape() const override;
    // Upright whatever the object's rotation: only the centre turns with it.
    Pose WorldPose() const override;

protected:
    bool IsTriggerInWorld() const override { return false; }

private:
    // The mover set up from the fields, the object's scale and layer.
    void ConfigureMover();

    CapsuleMover _mover;
    bool _isGrounded = false;
    std::uint8_t _flags = CollisionNone;
    Vector3 _velocity{0, 0, 0};
};

}  // namespace engine
