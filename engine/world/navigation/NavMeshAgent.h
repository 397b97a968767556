#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavCrowd.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

enum class NavMeshPathStatus {
    PathComplete,  // the path reaches the destination
    PathPartial,   // the destination is out of reach; the path ends as close as it gets
    PathInvalid,   // no path
};

// Walks its scene object along the navigation mesh. While enabled it is an
// agent of the runtime's crowd, placed where its object stands; the navigation
// service moves the object after every crowd update. Moving the object from
// game code while the agent drives it puts the agent there (a warp).
class NavMeshAgent : public Behaviour {
public:
    float speed = 3.5f;
    // Degrees per second the object turns toward its walking direction.
    float angularSpeed = 120.0f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    // 0..99, lower is more important: others make way for it.
    int avoidancePriority = 50;
    // The crowd always slows down over the last two radii of a path; kept for
    // content that sets it.
    bool autoBraking = true;
    // When false the agent walks but leaves its object's position (or
    // rotation) alone, e.g. while a jump tween carries the object.
    bool updatePosition = true;
    bool updateRotation = true;
    // The mesh it walks: ground for walkers, water for ships. A change joins
    // the other crowd at the next frame.
    NavMeshKind meshKind = NavMeshKind::Ground;
    // Areas it walks, bit n for area n: the plain walkable area unless set;
    // -1 is every area.
    int areaMask = 1 << kNavAreaWalkable;

    static void Reflect(TypeBuilder& t) {
        t.Field("speed", &NavMeshAgent::speed)
            .Field("angularSpeed", &NavMeshAgent::angularSpeed)
            .Field("acceleration", &NavMeshAgent::acceleration)
            .Field("stoppingDistance", &NavMeshAgent::stoppingDistance)
            .Field("radius", &NavMeshAgent::radius)
            .Field("height", &NavMeshAgent::height)
            .Field("avoidancePriority", &NavMeshAgent::avoidancePriority)
            .Field("autoBraking", &NavMeshAgent::autoBraking)
            .Field("updatePosition", &NavMeshAgent::updatePosition)
            .Field("updateRotation", &NavMeshAgent::updateRotation)
            .Field("meshKind", &NavMeshAgent::meshKind)
            .Field("areaMask", &NavMeshAgent::areaMask);
    }

    // Plans a path to the mesh point nearest to point. Refused (false, with an
    // error line) while the agent is disabled or off the mesh.
    bool SetDestination(const Vector3& point);
    // Where the agent is heading; its own position when it has no destination.
    Vector3 Destination() const;
    bool IsStopped() const { return _isStopped; }
    // A stopped agent halts at once and keeps its path; it is kept while
    // the agent is disabled.
    void SetIsStopped(bool isStopped);
    void ResetPath();
    // Puts the agent (and its object) on the mesh point nearest to point.
    bool Warp(const Vector3& point);
    // Moves the agent by offset along the mesh, stopping at its edges.
    bool Move(const Vector3& offset);

    float RemainingDistance() const;
    Vector3 Velocity() const;
    bool HasPath() const;
    bool PathPending() const;
    NavMeshPathStatus PathStatus() const;
    bool IsOnNavMesh() const;
    // Where the agent is in the crowd, which may differ from its object while
    // updatePosition is false.
    Vector3 NextPosition() const;
    // True while the agent is in the crowd (enabled and active).
    bool IsInCrowd() const { return _id != 0; }

    float Speed() const { return speed; }
    void SetSpeed(float value);
    float AngularSpeed() const { return angularSpeed; }
    void SetAngularSpeed(float value) { angularSpeed = value; }
    float Acceleration() const { return acceleration; }
    void SetAcceleration(float value);
    float StoppingDistance() const { return stoppingDistance; }
    void SetStoppingDistance(float value);
    int AvoidancePriority() const { return avoidancePriority; }
    void SetAvoidancePriority(int value);
    int AreaMask() const { return areaMask; }
    void SetAreaMask(int value);
    bool IsUpdatePosition() const { return updatePosition; }
    void SetUpdatePosition(bool value);

    // For the navigation service, before and after the crowd moves.
    void PushToCrowd();
    void PullFromCrowd(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    NavAgentParams MakeParams() const;
    // The crowd the agent is in (or joins next).
    NavCrowd& CurrentCrowd() const;
    void Join();
    void Leave();
    // Moves the agent to the crowd of its mesh kind after that changed.
    bool SwitchCrowd();
    // Refuses a command while the agent is not in the crowd.
    bool CheckInCrowd(const char* operation) const;
    void RecordPose();

    NavAgentId _id = 0;
    NavMeshKind _crowdKind = NavMeshKind::Ground;
    bool _isStopped = false;
    // Parameters as the crowd last got them, to notice fields set directly.
    NavAgentParams _applied;
    bool _wasUpdatingPosition = true;
    // The object's pose as the service last wrote it.
    uint64_t _poseVersion = 0;
    Vector3 _writtenPosition{0.0f};
};

}  // namespace engine
