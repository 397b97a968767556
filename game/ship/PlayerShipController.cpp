/*
 * Moves one ship from the joystick, frame by frame, between Activate and Deactivate. Update reads
 * the stick and hands the frame to Sail or Coast; both set _velocity, which is a displacement for
 * this frame rather than a speed, and pass it to the agent through MoveAgent. Activate and
 * Deactivate also hand the camera over and clear the motion state, so no leftover movement carries
 * from one voyage to the next.
 */
#include "game/ship/PlayerShipController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerShipController)

void PlayerShipController::Reflect(engine::TypeBuilder& t) {
    t.Field("movementSpeed", &PlayerShipController::movementSpeed)
        .Field("rotationSpeed", &PlayerShipController::rotationSpeed)
        .Field("agent", &PlayerShipController::agent)
        .Field("movingEffectParticle", &PlayerShipController::movingEffectParticle);
}

void PlayerShipController::Start() {
    if (!agent) agent = GetComponent<engine::NavMeshAgent>();
    FindJoystick();
}

// Keeps a stick already found, so Update can call this each frame until one turns up. The play
// screen's own stick comes first, then one among its children, then one found anywhere in the
// runtime.
void PlayerShipController::FindJoystick() {
    if (_joystick) return;
    // The hero's stick on the play screen: the finger steers whichever is active.
    if (UIManager* ui = UIManager::Instance())
        if (UIGamePlay* play = ui->gamePlay.Get()) {
            _joystick = play->joystick;
            if (!_joystick)
                _joystick =
                    play->GetGameObject().GetComponentInChildren<engine::FloatingJoystick>(true);
        }
    if (!_joystick)
        _joystick = engine::Runtime::Current().FindObjectOfType<engine::FloatingJoystick>(true);
}

void PlayerShipController::Activate() {
    if (GameManager* gm = GameManager::Instance())
        if (CameraManager* cm = gm->cameraManager.Get()) cm->SetPlayerTarget(&GetTransform());
    // Ship::IsPlayersShip reads this flag too, so it both lets Update run and marks the ship as
    // steered.
    _isReadyToMove = true;
    if (engine::NavMeshAgent* navAgent = agent.Get(); navAgent && navAgent->IsInCrowd())
        navAgent->SetIsStopped(false);
    _isMoving = false;
    _velocity = engine::Vector3(0.0f);
}

void PlayerShipController::Deactivate() {
    if (GameManager* gm = GameManager::Instance())
        if (CameraManager* cm = gm->cameraManager.Get())
            if (Player* player = gm->Player.Get())
                cm->SetPlayerTarget(player->cameraFollowPoint ? player->cameraFollowPoint.Get()
                                                              : &player->GetTransform());
    _isReadyToMove = false;
    // The halt is tried only on an enabled agent that is on its mesh, so a ship can be deactivated
    // whatever state its agent is in.
    if (engine::NavMeshAgent* navAgent = agent.Get();
        navAgent && navAgent->IsActiveAndEnabled() && navAgent->IsOnNavMesh())
        navAgent->SetIsStopped(true);
    SetWakePlaying(false);
    _isMoving = false;
    _velocity = engine::Vector3(0.0f);
}

void PlayerShipController::Update() {
    if (!_isReadyToMove) return;
    engine::NavMeshAgent* navAgent = agent.Get();
    if (!navAgent || !navAgent->IsInCrowd()) return;
    if (!_joystick) FindJoystick();
    engine::FloatingJoystick* joystick = _joystick.Get();
    // Outside play (a dialogue, the level's end) the stick is let go and the ship coasts.
    const GameManager* gm = GameManager::Instance();
    // Without a GameManager the stick counts as live.
    const bool isPlaying = !gm || gm->GetGameState() == GameState::Gameplay;
    const engine::Vector2 stick =
        joystick && isPlaying ? joystick->Direction() : engine::Vector2(0.0f);
    const float dt = engine::Time::DeltaTime();
    if (glm::length(stick) <= MovementThreshold)
        Coast(*navAgent, dt);
    else
        Sail(*navAgent, stick, dt);
}

void PlayerShipController::Coast(engine::NavMeshAgent& navAgent, float dt) {
    if (_isMoving) SetWakePlaying(false);
    // Drops as soon as the stick is released, while the ship still glides; a dock already takes
    // that as standing still.
    _isMoving = false;
    // Closes a share of the gap to zero each frame: at speed 10 and 0.02 s the blend is 0.1, so a
    // step of 0.2 becomes 0.18, then 0.162. The clamp keeps a long frame from overshooting zero
    // and sending the ship backwards.
    const float blend = std::clamp(movementSpeed * 0.5f * dt, 0.0f, 1.0f);
    _velocity = glm::mix(_velocity, engine::Vector3(0.0f), blend);
    MoveAgent(navAgent);
}

void PlayerShipController::Sail(engine::NavMeshAgent& navAgent, const engine::Vector2& stick,
                                float dt) {
    // The wake is switched only on the change from still to moving, not on each frame of sailing.
    if (!_isMoving) SetWakePlaying(true);
    _isMoving = true;
    // Stick x and y become world x and z; the camera's angle plays no part.
    _direction = engine::Vector3(stick.x, 0, stick.y);
    engine::Transform& transform = GetTransform();
    // Uses the bow as it points before this frame's turn, so steering bends the path from the next
    // frame on. At speed 10 and 0.02 s the step is 0.2 units, however far the stick is pushed.
    _velocity = transform.Forward() * (movementSpeed * dt);
    MoveAgent(navAgent);
    if (glm::length(_direction) > 0.0f) {
        const engine::Quaternion target = engine::LookRotation(glm::normalize(_direction));
        // At 30 and 0.02 s the blend is 0.6; from 1/30 s upward it is held at 1 and the ship faces
        // the stick at once.
        const float blend = std::clamp(rotationSpeed * dt, 0.0f, 1.0f);
        transform.SetRotation(glm::slerp(transform.Rotation(), target, blend));
    }
}

void PlayerShipController::MoveAgent(engine::NavMeshAgent& navAgent) {
    // Move stops at the water mesh's edge: the sea ends a ship radius off every shore.
    navAgent.Move(_velocity);
    // Renewed with each move, so no older destination stays set to pull the ship back.
    navAgent.SetDestination(GetTransform().Position() + _velocity);
}

void PlayerShipController::SetWakePlaying(bool isPlaying) {
    engine::ParticleSystem* wake = movingEffectParticle.Get();
    if (!wake) return;
    if (isPlaying)
        wake->Play();
    else
        wake->Stop();
}

}  // namespace game
