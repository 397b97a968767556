#pragma once
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/physics/CharacterController.h"

namespace game {

class Player;

// Walks and turns the player from the on-screen joystick, during play and
// while movement is allowed: with the character controller (ground probe,
// gravity and the edge check that keeps it off the island's rim), else with
// its navigation agent, else by moving the transform.
class PlayerMovement : public engine::Behaviour {
public:
    static constexpr float MovementThreshold = 0.1f;
    // Falling this long with no ground below puts the player back where it
    // last stood: a step off the world's ground (onto a tile still rising,
    // say) would otherwise fall for good.
    static constexpr float kMaxFallSeconds = 3;
    // Moved farther than this across the ground in one frame: put down
    // there (an entrance, a dock), not walked.
    static constexpr float kPutDownDistance = 3;

    float movementSpeed = 5;
    float rotationSpeed = 10;
    bool useCameraDirectionAsForward = false;
    // Layer mask of what counts as ground.
    std::uint32_t groundLayer = 0;
    float gravityValue = -9.27f;
    // Only the vertical part is used.
    engine::Vector3 velocity{0, 0, 0};
    // Factor of the step that places the edge probe ahead of the player.
    float edgeCheckDistance = 0.1f;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("movementSpeed", &PlayerMovement::movementSpeed)
            .Field("rotationSpeed", &PlayerMovement::rotationSpeed)
            .Field("useCameraDirectionAsForward", &PlayerMovement::useCameraDirectionAsForward)
            .Field("groundLayer", &PlayerMovement::groundLayer)
            .Field("gravityValue", &PlayerMovement::gravityValue)
            .Field("edgeCheckDistance", &PlayerMovement::edgeCheckDistance);
    }

    PlayerMovement* Initialize(Player* player);
    bool IsCanMove() const { return _isCanMove; }
    void SetIsCanMove(bool isCanMove);
    bool IsMoving() const { return _isMoving; }
    bool IsOnGround() const { return _isOnGround; }
    // Where the player last stood on the ground.
    const engine::Vector3& LastGroundPosition() const { return _lastGroundPosition; }
    engine::FloatingJoystick* Joystick() const { return _joystick.Get(); }
    void SetJoystick(engine::FloatingJoystick* joystick) { _joystick = joystick; }

    void RotateToTargetInUpdate(engine::Transform* target);
    void RotateToTargetWithCoroutine(engine::Transform* target);
    void IncreaseMovementSpeed(float increase);
    // The edge check: true when nothing is below the probe for this step.
    bool IsEdgeAhead(const engine::Vector3& step) const;

protected:
    void Start() override;
    void Update() override;

private:
    void Move();
    engine::Vector3 MotionDirection(const engine::Vector2& stick) const;
    void TurnToward(const engine::Vector3& direction, float factor);
    engine::Sequence RotateToTarget(engine::Ref<engine::Transform> target);
    void FindJoystick();
    // Tracks the last ground stood on; after kMaxFallSeconds of falling puts
    // the player back there.
    void CatchFall(float dt);

    engine::Ref<Player> _player;
    engine::Ref<engine::NavMeshAgent> _navMeshAgent;
    engine::Ref<engine::FloatingJoystick> _joystick;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::CharacterController> _characterController;
    bool _isCanMove = true;
    bool _isMoving = false;
    bool _isOnGround = true;
    bool _hasWarnedNoJoystick = false;
    engine::Vector3 _lastGroundPosition{0, 0, 0};
    bool _hasStoodOnGround = false;
    engine::Vector3 _lastFramePosition{0, 0, 0};
    float _fallSeconds = 0;
};

}  // namespace game
