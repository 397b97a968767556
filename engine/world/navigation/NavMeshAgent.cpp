/*
 * Keeps a scene object and its agent in a navigation crowd in step, in both directions.
 * PushToCrowd hands changed fields and outside moves of the object to the crowd before it moves;
 * PullFromCrowd writes the agent's new position and heading to the object afterwards. The recorded
 * pose separates the two: a pose version other than the recorded one means other code touched the
 * transform, so code here that writes the transform must call RecordPose next. An id of 0 means
 * the agent is in no crowd; queries then answer with defaults, while SetDestination, Warp and Move
 * log an error and refuse.
 */
#include "engine/world/navigation/NavMeshAgent.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavigationService.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshAgent)

namespace {

// Game code that moves the object by less than this has not moved it.
constexpr float kMovedDistance = 1e-3f;
// Slower than this the agent keeps its heading.
constexpr float kTurnSpeed = 0.05f;

// Keeps the low 16 bits: -1 becomes 0xFFFF, every area, and the default 1 << 0 stays 1.
uint16_t ToAreaMask(int mask) {
    return static_cast<uint16_t>(static_cast<unsigned>(mask) & 0xFFFFu);
}

NavMeshPathStatus ToPathStatus(NavPathStatus status) {
    switch (status) {
        case NavPathStatus::Complete: return NavMeshPathStatus::PathComplete;
        case NavPathStatus::Partial: return NavMeshPathStatus::PathPartial;
        case NavPathStatus::Invalid: break;
    }
    return NavMeshPathStatus::PathInvalid;
}

}  // namespace

// angularSpeed is not handed over, because PullFromCrowd applies it to the object's rotation
// itself.
NavAgentParams NavMeshAgent::MakeParams() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.avoidancePriority = avoidancePriority;
    p.areaMask = ToAreaMask(areaMask);
    return p;
}

// Goes by _crowdKind, not meshKind: the id means something only in the crowd that issued it, and
// meshKind may already name another one.
NavCrowd& NavMeshAgent::CurrentCrowd() const {
    return NavigationService::Current().Crowd(_crowdKind);
}

void NavMeshAgent::OnEnable() { Join(); }
void NavMeshAgent::OnDisable() { Leave(); }
// Harmless after OnDisable, since Leave returns at once when the id is 0.
void NavMeshAgent::OnDestroy() { Leave(); }

void NavMeshAgent::Join() {
    if (_id != 0) return;
    NavigationService& service = NavigationService::Current();
    _crowdKind = meshKind;
    _applied = MakeParams();
    _id = service.Crowd(_crowdKind).AddAgent(GetTransform().Position(), _applied);
    // Returning here skips the registration with the service, so the next attempt to join comes
    // with the next OnEnable.
    if (_id == 0) {
        Log::Error("NavMeshAgent '" + Name() + "': not added to the crowd; it stands still");
        return;
    }
    // The flag outlives the crowd's agent, so a stop set while disabled takes hold on joining.
    if (_isStopped) service.Crowd(_crowdKind).Stop(_id);
    service.AddAgent(*this);
    // Starting from the field's present value lets the first PushToCrowd already notice a move of
    // the object.
    _wasUpdatingPosition = updatePosition;
    RecordPose();
}

void NavMeshAgent::Leave() {
    if (_id == 0) return;
    // At shutdown the service may already be gone with the runtime's state.
    if (NavigationService* service = NavigationService::Find()) {
        service->Crowd(_crowdKind).RemoveAgent(_id);
        service->RemoveAgent(*this);
    }
    _id = 0;
}

bool NavMeshAgent::SwitchCrowd() {
    // Its object stays where it is; the agent joins the other mesh there. The
    // service keeps it on its list, which it may be walking right now.
    NavigationService& service = NavigationService::Current();
    // Must come before _crowdKind changes, as the id belongs to the old crowd. Position,
    // parameters and the stopped flag are carried over; the destination is not.
    service.Crowd(_crowdKind).RemoveAgent(_id);
    _crowdKind = meshKind;
    _applied = MakeParams();
    _id = service.Crowd(_crowdKind).AddAgent(GetTransform().Position(), _applied);
    if (_id == 0) {
        Log::Error("NavMeshAgent '" + Name() + "': not added to the crowd; it stands still");
        return false;
    }
    if (_isStopped) service.Crowd(_crowdKind).Stop(_id);
    RecordPose();
    return true;
}

bool NavMeshAgent::CheckInCrowd(const char* operation) const {
    if (_id != 0) return true;
    Log::Error("NavMeshAgent '" + Name() + "': " + operation +
               " refused: the agent is not active and enabled");
    return false;
}

// Reads the pose back instead of taking the value just written, so later comparisons are against
// what the transform itself reports.
void NavMeshAgent::RecordPose() {
    const Transform& transform = GetTransform();
    _writtenPosition = transform.Position();
    _poseVersion = transform.PoseVersion();
}

bool NavMeshAgent::SetDestination(const Vector3& point) {
    if (!CheckInCrowd("SetDestination")) return false;
    NavCrowd& crowd = CurrentCrowd();
    if (!crowd.IsOnNavMesh(_id)) {
        Log::Error("NavMeshAgent '" + Name() + "': SetDestination refused: the agent is not on "
                   "the navigation mesh");
        return false;
    }
    return crowd.SetDestination(_id, point);
}

Vector3 NavMeshAgent::Destination() const {
    if (_id == 0) return GetTransform().Position();
    return CurrentCrowd().Destination(_id);
}

void NavMeshAgent::SetIsStopped(bool isStopped) {
    // Stored before the id check, so that Join can apply it later.
    _isStopped = isStopped;
    if (_id == 0) return;
    NavCrowd& crowd = CurrentCrowd();
    if (isStopped) {
        crowd.Stop(_id);
    } else {
        crowd.Resume(_id);
    }
}

void NavMeshAgent::ResetPath() {
    if (_id != 0) CurrentCrowd().ResetPath(_id);
}

bool NavMeshAgent::Warp(const Vector3& point) {
    if (!CheckInCrowd("Warp")) return false;
    NavCrowd& crowd = CurrentCrowd();
    if (!crowd.Warp(_id, point)) return false;
    // The crowd's position is used, not point, because the agent lands on the nearest mesh point.
    // The object follows even when updatePosition is false, unlike in Move.
    GetTransform().SetPosition(crowd.Position(_id));
    RecordPose();
    return true;
}

bool NavMeshAgent::Move(const Vector3& offset) {
    if (!CheckInCrowd("Move")) return false;
    NavCrowd& crowd = CurrentCrowd();
    if (!crowd.Move(_id, offset)) return false;
    if (updatePosition) {
        GetTransform().SetPosition(crowd.Position(_id));
        RecordPose();
    }
    return true;
}

// Also 0 outside the crowd, so this value alone does not prove an arrival; IsInCrowd tells the
// cases apart.
float NavMeshAgent::RemainingDistance() const {
    return _id == 0 ? 0.0f : CurrentCrowd().RemainingDistance(_id);
}

Vector3 NavMeshAgent::Velocity() const {
    return _id == 0 ? Vector3(0.0f) : CurrentCrowd().Velocity(_id);
}

bool NavMeshAgent::HasPath() const {
    return _id != 0 && CurrentCrowd().HasPath(_id);
}

bool NavMeshAgent::PathPending() const {
    return _id != 0 && CurrentCrowd().PathPending(_id);
}

NavMeshPathStatus NavMeshAgent::PathStatus() const {
    if (_id == 0) return NavMeshPathStatus::PathInvalid;
    return ToPathStatus(CurrentCrowd().PathStatus(_id));
}

bool NavMeshAgent::IsOnNavMesh() const {
    return _id != 0 && CurrentCrowd().IsOnNavMesh(_id);
}

Vector3 NavMeshAgent::NextPosition() const {
    if (_id == 0) return GetTransform().Position();
    return CurrentCrowd().Position(_id);
}

// This and the setters below that push take effect at once. The push also passes on other fields
// changed since the last one, including a new mesh kind.
void NavMeshAgent::SetSpeed(float value) {
    speed = value;
    PushToCrowd();
}
void NavMeshAgent::SetAcceleration(float value) {
    acceleration = value;
    PushToCrowd();
}
void NavMeshAgent::SetStoppingDistance(float value) {
    stoppingDistance = value;
    PushToCrowd();
}
void NavMeshAgent::SetAvoidancePriority(int value) {
    avoidancePriority = value;
    PushToCrowd();
}
void NavMeshAgent::SetAreaMask(int value) {
    areaMask = value;
    PushToCrowd();
}
void NavMeshAgent::SetUpdatePosition(bool value) {
    updatePosition = value;
}

void NavMeshAgent::PushToCrowd() {
    if (_id == 0) return;
    // After a successful switch _applied already holds the current fields, radius and height
    // included, so the comparisons below find nothing to send.
    if (meshKind != _crowdKind && !SwitchCrowd()) return;
    NavCrowd& crowd = CurrentCrowd();
    // Fields may be written directly by game code or content; pass on what changed.
    // A refused value is remembered too, so its error line is written once.
    const NavAgentParams p = MakeParams();
    if (p.speed != _applied.speed) crowd.SetSpeed(_id, p.speed);
    if (p.acceleration != _applied.acceleration) crowd.SetAcceleration(_id, p.acceleration);
    if (p.stoppingDistance != _applied.stoppingDistance) {
        crowd.SetStoppingDistance(_id, p.stoppingDistance);
    }
    if (p.avoidancePriority != _applied.avoidancePriority) {
        crowd.SetAvoidancePriority(_id, p.avoidancePriority);
    }
    if (p.areaMask != _applied.areaMask) crowd.SetAreaMask(_id, p.areaMask);
    if (p.radius != _applied.radius || p.height != _applied.height) {
        Log::Warning("NavMeshAgent '" + Name() +
                     "': radius and height apply when the agent is next enabled");
    }
    // Includes the radius and height that were not applied, which keeps their warning to one per
    // change.
    _applied = p;

    // Both flags are needed. When updatePosition has just been turned back on, the object may
    // stand where other code carried it; the next PullFromCrowd brings it to the agent instead of
    // the agent being warped to it.
    if (!updatePosition || !_wasUpdatingPosition) return;
    const Transform& transform = GetTransform();
    if (transform.PoseVersion() == _poseVersion) return;
    const Vector3 position = transform.Position();
    // A smaller change, such as a nudge of 0.0005, is only recorded, without a warp that would
    // disturb the agent.
    if (glm::distance(position, _writtenPosition) > kMovedDistance) {
        // Moved by game code: the agent goes with its object. Off the mesh it
        // keeps trying, so a mesh built later still finds it where its object is.
        if (!crowd.Warp(_id, position)) return;
    }
    RecordPose();
}

void NavMeshAgent::PullFromCrowd(float dt) {
    if (_id == 0) return;
    // Read before it is overwritten: the first pull after updatePosition returns must write the
    // position even if the agent has not moved since the last recorded pose.
    const bool wasUpdating = _wasUpdatingPosition;
    _wasUpdatingPosition = updatePosition;
    if (!updatePosition) return;
    NavCrowd& crowd = CurrentCrowd();
    Transform& transform = GetTransform();
    Vector3 position, velocity;
    crowd.Motion(_id, position, velocity);
    // An agent that neither moved nor turns leaves the transform unwritten.
    const bool isMoved = !wasUpdating || glm::distance(position, _writtenPosition) > 0.0f;
    // Climbing or descending must not tilt the object, so only the ground-plane direction counts.
    velocity.y = 0.0f;
    // The speed threshold also keeps a zero vector out of normalize below. At 120 degrees per
    // second, a step of 0.02 s allows a turn of 2.4 degrees.
    const bool isTurning = updateRotation && glm::length(velocity) > kTurnSpeed;
    if (isTurning) {
        const Quaternion rotation = RotateTowards(
            transform.Rotation(), LookRotation(glm::normalize(velocity)), angularSpeed * dt);
        transform.SetPositionAndRotation(position, rotation);
    } else if (isMoved) {
        transform.SetPosition(position);
    }
    RecordPose();
}

}  // namespace engine
