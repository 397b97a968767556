#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/render/ParticleSystem.h"

namespace game {

// Steers the player's ship from the same on-screen joystick the hero walks
// by. The ship always moves along its bow and turns toward the stick; with
// the stick released it coasts to a stop. Moves go through the agent on the
// water mesh, which stops at the mesh's edge, so the ship never reaches land.
// While active the camera follows the ship.
class PlayerShipController : public engine::Behaviour {
public:
    // Joystick magnitude at or below which the ship coasts.
    static constexpr float MovementThreshold = 0.1f;

    // Units per second while sailing.
    float movementSpeed = 10;
    // Blend factor per second of the turn toward the stick.
    float rotationSpeed = 30;
    // Moved directly each frame; found on the object when not set.
    engine::Ref<engine::NavMeshAgent> agent;
    // The wake, played while moving.
    engine::Ref<engine::ParticleSystem> movingEffectParticle;

    static void Reflect(engine::TypeBuilder& t);

    // The camera follows the ship, steering starts, the agent resumes.
    void Activate();
    // The camera follows the player again, steering stops, the agent halts.
    void Deactivate();

    bool IsMoving() const { return _isMoving; }
    bool IsReadyToMove() const { return _isReadyToMove; }
    engine::Vector3 Direction() const { return _direction; }
    // The displacement of the last frame.
    engine::Vector3 Velocity() const { return _velocity; }
    engine::FloatingJoystick* Joystick() const { return _joystick.Get(); }
    void SetJoystick(engine::FloatingJoystick* joystick) { _joystick = joystick; }

protected:
    void Start() override;
    void Update() override;

private:
    void FindJoystick();
    void Coast(engine::NavMeshAgent& navAgent, float dt);
    void Sail(engine::NavMeshAgent& navAgent, const engine::Vector2& stick, float dt);
    void MoveAgent(engine::NavMeshAgent& navAgent);
    void SetWakePlaying(bool isPlaying);

    engine::Vector3 _direction{0.0f};
    engine::Vector3 _velocity{0.0f};
    engine::Ref<engine::FloatingJoystick> _joystick;
    bool _isReadyToMove = false;
    bool _isMoving = false;
};

}  // namespace game
