/*
 * Steers the player by joystick through whichever mover it has: a character controller, a nav mesh
 * agent or the bare transform. Initialize, called by the player, fetches the camera and movers;
 * Update then calls Move while the game is in play and movement is allowed. Move turns the stick
 * into a world direction, checks for an edge, steps and turns. With a controller it also applies
 * gravity and lets CatchFall bring a fallen player back. The moving flag set by Move also decides
 * whether the turns toward a target may run.
 */
#include "game/player/PlayerMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/physics/Physics.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerMovement)

namespace {

constexpr float kGroundProbeRadius = 0.1f;
constexpr float kGroundedVerticalVelocity = -2;
// Turning toward a target runs at a quarter of the rate used for turning while walking.
constexpr float kTargetTurnShare = 0.25f;

// Horizontal, unit length; zero when shorter than 0.00001.
engine::Vector3 Flatten(engine::Vector3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length < 0.00001f ? engine::Vector3(0, 0, 0) : v / length;
}

}  // namespace

PlayerMovement* PlayerMovement::Initialize(Player* player) {
    _player = player;
    engine::Camera* camera = nullptr;
    if (GameManager* gm = GameManager::Instance())
        if (CameraManager* cm = gm->cameraManager.Get())
            if (engine::CameraBrain* brain = cm->mainCameraBrain.Get()) camera = brain->GetComponent<engine::Camera>();
    // Without any camera the transform stays null and MotionDirection uses the world axes.
    if (!camera) camera = engine::Camera::Main();
    _cameraTransform = camera ? &camera->GetTransform() : nullptr;
    _navMeshAgent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        // The agent keeps its own speed, and Move reads that one, so it must be given the
        // configured value here.
        agent->SetSpeed(movementSpeed);
        agent->SetEnabled(true);
    }
    _characterController = GetComponent<engine::CharacterController>();
    if (engine::CharacterController* controller = _characterController.Get()) controller->SetEnabled(true);
    return this;
}

void PlayerMovement::Start() { FindJoystick(); }

// Move calls this again while no stick is known, so one that appears after Start is still found.
void PlayerMovement::FindJoystick() {
    if (_joystick) return;
    // The play screen's stick; any stick of the scene when the screen has none.
    if (UIManager* ui = UIManager::Instance())
        if (UIGamePlay* play = ui->gamePlay.Get()) {
            _joystick = play->joystick;
            if (!_joystick) _joystick = play->GetGameObject().GetComponentInChildren<engine::FloatingJoystick>(true);
        }
    if (!_joystick) _joystick = engine::Runtime::Current().FindObjectOfType<engine::FloatingJoystick>(true);
}

void PlayerMovement::SetIsCanMove(bool isCanMove) {
    _isCanMove = isCanMove;
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        // An agent that is neither in the crowd nor on the mesh has no path to stop and is left
        // alone.
        if (agent->IsInCrowd() || agent->IsOnNavMesh()) {
            agent->SetIsStopped(!isCanMove);
            if (!isCanMove) agent->ResetPath();
        }
    }
    // Drops the input still held at the moment of freezing, so it does not carry on after release.
    if (!isCanMove)
        if (engine::FloatingJoystick* joystick = _joystick.Get()) joystick->Reset();
}

void PlayerMovement::Update() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->GetGameState() != GameState::Gameplay || !_isCanMove) return;
    Move();
}

// Both camera axes are flattened to unit length, so the camera's pitch does not slow the player.
// The stick's own length is kept: half a push gives half the speed.
engine::Vector3 PlayerMovement::MotionDirection(const engine::Vector2& d) const {
    if (!useCameraDirectionAsForward || !_cameraTransform) return engine::Vector3(d.x, 0, d.y);
    const engine::Transform& camera = *_cameraTransform;
    const engine::Vector3 forward = Flatten(camera.Forward());
    const engine::Vector3 right = Flatten(camera.Right());
    return d.y * forward + d.x * right;
}

// The probe lies edgeCheckDistance steps ahead, so it reaches farther at higher speed: a step of
// 0.1 and a distance of 10 look 1 unit ahead. The ray down has no limit, so a drop with ground
// somewhere below is no edge; only a place with none at all blocks the step.
bool PlayerMovement::IsEdgeAhead(const engine::Vector3& step) const {
    const engine::Vector3 probe = GetTransform().Position() + step * edgeCheckDistance;
    return !engine::Physics::Raycast(probe, engine::Vector3(0, -1, 0), engine::Physics::kInfinity, groundLayer);
}

void PlayerMovement::Move() {
    if (!_joystick) FindJoystick();
    engine::FloatingJoystick* joystick = _joystick.Get();
    if (!joystick) {
        if (!_hasWarnedNoJoystick)
            engine::Log::Warning("PlayerMovement on '" + GetGameObject().Name() + "': no joystick to steer by");
        _hasWarnedNoJoystick = true;
        _isMoving = false;
        return;
    }
    const engine::Vector2 d = joystick->Direction();
    // A push at or below the threshold counts as standing. Everything further down, gravity and
    // CatchFall included, runs only in frames where the stick is pushed past it.
    if (glm::length(d) <= MovementThreshold) {
        _isMoving = false;
        return;
    }
    _isMoving = true;
    const engine::Vector3 m = MotionDirection(d);
    const float dt = engine::Time::DeltaTime();
    engine::Transform& transform = GetTransform();
    // The controller wins when both movers are active; the agent is used only without an active
    // controller, and the transform only without either.
    if (engine::CharacterController* controller = _characterController.Get();
        controller && controller->IsActiveAndEnabled()) {
        // Taken before the moves, so gravity and CatchFall both work with the ground state from
        // the start of this step.
        _isOnGround = engine::Physics::CheckSphere(transform.Position(), kGroundProbeRadius, groundLayer);
        const engine::Vector3 step = m * (movementSpeed * dt);
        // An edge blocks only the horizontal step; gravity and the turn still follow.
        if (!IsEdgeAhead(step)) controller->Move(step);
        // Without this reset the downward speed would keep growing while the player walks on level
        // ground.
        if (_isOnGround && velocity.y < 0) velocity.y = kGroundedVerticalVelocity;
        velocity.y += gravityValue * dt;
        // The displacement is the velocity itself: on the ground it presses
        // the capsule onto the floor, which stops it.
        controller->Move(engine::Vector3(0, velocity.y, 0));
        CatchFall(dt);
    } else if (engine::NavMeshAgent* agent = _navMeshAgent.Get(); agent && agent->IsActiveAndEnabled()) {
        const engine::Vector3 step = m * (agent->Speed() * dt);
        if (!IsEdgeAhead(step)) {
            agent->Move(step);
            // The goal moves along with the player, so an older path does not pull it back.
            agent->SetDestination(transform.Position() + step);
        }
    } else {
        const engine::Vector3 step = m * (movementSpeed * dt);
        if (!IsEdgeAhead(step)) transform.SetPosition(transform.Position() + step);
    }
    TurnToward(engine::Vector3(m.x, 0, m.z), rotationSpeed * dt);
}

// Remembers the last place with ground and returns the player there after kMaxFallSeconds without
// any. The time adds up over steps and starts again at zero on ground, after being put down or
// after a rescue.
void PlayerMovement::CatchFall(float dt) {
    engine::Transform& transform = GetTransform();
    // Put down somewhere else (an entrance, a dock): that is where it stands now.
    const engine::Vector3 moved = transform.Position() - _lastFramePosition;
    // Only the horizontal part counts, so a fast fall is not taken for being put down.
    const bool isPutDown = glm::length(engine::Vector3(moved.x, 0, moved.z)) > kPutDownDistance;
    _lastFramePosition = transform.Position();
    if (_isOnGround || isPutDown) {
        _lastGroundPosition = transform.Position();
        _hasStoodOnGround = true;
        _fallSeconds = 0;
        return;
    }
    _fallSeconds += dt;
    // Without a remembered ground point there is nowhere to return to, so the fall goes on.
    if (_fallSeconds < kMaxFallSeconds || !_hasStoodOnGround) return;
    engine::Log::Warning(
        "PlayerMovement on '" + GetGameObject().Name() + "': fell off the ground at (" +
        std::to_string(transform.Position().x) + ", " + std::to_string(transform.Position().y) +
        ", " + std::to_string(transform.Position().z) + "); put back where it last stood");
    transform.SetPosition(_lastGroundPosition);
    // Otherwise the speed gathered in the fall would act again at the restored place.
    velocity.y = 0;
    _fallSeconds = 0;
}

// Turns by a share of the remaining angle: a factor of 0.2 closes a fifth of it, and 1 or more
// snaps to the direction. A zero direction is refused because it cannot be normalized.
void PlayerMovement::TurnToward(const engine::Vector3& direction, float factor) {
    if (glm::length(direction) < 0.00001f) return;
    engine::Transform& transform = GetTransform();
    const engine::Quaternion target = engine::LookRotation(glm::normalize(direction), engine::Vectors::Up);
    transform.SetRotation(glm::slerp(transform.Rotation(), target, engine::Clamp01(factor)));
}

// Makes one frame's worth of turn, so the caller repeats it each frame. Walking takes priority, as
// Move then sets the rotation.
void PlayerMovement::RotateToTargetInUpdate(engine::Transform* target) {
    if (_isMoving || !target) return;
    const engine::Vector3 direction = Flatten(target->Position() - GetTransform().Position());
    TurnToward(direction, rotationSpeed * kTargetTurnShare * engine::Time::DeltaTime());
}

void PlayerMovement::RotateToTargetWithCoroutine(engine::Transform* target) {
    if (target) StartSequence(RotateToTarget(target));
}

engine::Sequence PlayerMovement::RotateToTarget(engine::Ref<engine::Transform> target) {
    if (!target) co_return;
    // The direction is taken once, at the start.
    const engine::Vector3 direction = Flatten(target->Position() - GetTransform().Position());
    // Facing the target does not end the sequence; it holds the direction until the player starts
    // to move. The target itself is no longer read, so it may vanish meanwhile.
    while (!_isMoving) {
        TurnToward(direction, rotationSpeed * kTargetTurnShare * engine::Time::DeltaTime());
        co_await engine::NextFrame{};
    }
}

// Turning and the agent's speeds grow by the same ratio as the walk: from 4 raised by 1 the ratio
// is 1.25, so a rotation speed of 10 becomes 12.5.
void PlayerMovement::IncreaseMovementSpeed(float increase) {
    // A zero speed would be the divisor below; here only the movement speed takes the increase.
    if (movementSpeed == 0) {
        engine::Log::Error("PlayerMovement on '" + GetGameObject().Name() + "': a speed of 0 cannot be raised by a ratio");
        movementSpeed += increase;
        return;
    }
    // Must be worked out before the speed is raised, since it needs the old value.
    const float ratio = (movementSpeed + increase) / movementSpeed;
    movementSpeed += increase;
    rotationSpeed *= ratio;
    if (engine::NavMeshAgent* agent = _navMeshAgent.Get()) {
        agent->SetSpeed(agent->Speed() * ratio);
        agent->SetAngularSpeed(agent->AngularSpeed() * ratio);
    }
}

}  // namespace game
