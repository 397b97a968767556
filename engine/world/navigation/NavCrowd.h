#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/world/navigation/NavMesh.h"

class dtCrowd;

namespace engine {

// Identifies an agent for as long as it lives; 0 is never used.
using NavAgentId = uint32_t;

struct NavAgentParams {
    float radius = 0.4f;
    float height = 1.8f;
    // Top speed and how fast the agent gets there or slows down.
    float speed = 3.5f;
    float acceleration = 8.0f;
    // The agent halts once its path has no more than this left.
    float stoppingDistance = 0.0f;
    // 0..99, lower is more important: important agents keep their line and
    // others make way for them.
    int avoidancePriority = 50;
    // Areas the agent may walk (bit n for area n): the plain walkable area
    // unless set; kNavAllAreas is every area.
    uint16_t areaMask = 1u << kNavAreaWalkable;
};

// Path-following agents on one navigation mesh, steered together so that they
// avoid each other. Agents are plain ids; whatever moves a scene object reads
// Position and Velocity after Update. When the mesh (or some of its tiles) is
// rebuilt the agents are put back where they stood and keep their destinations.
class NavCrowd {
public:
    explicit NavCrowd(NavMesh& mesh, int maxAgents = 256, float maxAgentRadius = 1.0f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Placed at the nearest mesh point; an agent too far from the mesh is kept
    // but is off the mesh (IsOnNavMesh false) until warped onto it.
    NavAgentId AddAgent(const Vector3& position, const NavAgentParams& params);
    bool RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int AgentCount() const { return static_cast<int>(_agents.size()); }

    // Sends the agent to the mesh point nearest to point. False, and nothing
    // changes, when no mesh point is near or the agent is off the mesh. A
    // stopped agent plans the path but stays put until resumed.
    bool SetDestination(NavAgentId id, const Vector3& point);
    // Forgets the destination; the agent halts.
    bool ResetPath(NavAgentId id);
    // Halts the agent at once, keeping its path; Resume walks on.
    bool Stop(NavAgentId id);
    bool Resume(NavAgentId id);
    bool IsStopped(NavAgentId id) const;
    // Moves the agent to the mesh point nearest to point (false when none is
    // near); its destination is kept.
    bool Warp(NavAgentId id, const Vector3& point);

    bool SetSpeed(NavAgentId id, float speed);
    bool SetAcceleration(NavAgentId id, float acceleration);
    bool SetStoppingDistance(NavAgentId id, float distance);
    bool SetAvoidancePriority(NavAgentId id, int priority);
    // Restricts the agent to the areas of the mask; its path is planned again.
    bool SetAreaMask(NavAgentId id, uint16_t areaMask);
    // Moves the agent by offset along the mesh surface, stopping at mesh edges,
    // as steering by hand does; its destination is kept. False when off the mesh.
    bool Move(NavAgentId id, const Vector3& offset);
    NavAgentParams Params(NavAgentId id) const;

    Vector3 Position(NavAgentId id) const;
    Vector3 Velocity(NavAgentId id) const;
    // Position and velocity with one lookup, for whatever follows every agent
    // each frame; false (and zeros) for an unknown id.
    bool Motion(NavAgentId id, Vector3& position, Vector3& velocity) const;
    Vector3 Destination(NavAgentId id) const;
    // Length of the path still ahead: 0 without a destination, infinite while
    // the path is being planned.
    float RemainingDistance(NavAgentId id) const;
    bool HasPath(NavAgentId id) const;
    bool PathPending(NavAgentId id) const;
    NavPathStatus PathStatus(NavAgentId id) const;
    bool IsOnNavMesh(NavAgentId id) const;

    // Plans paths and moves every agent by deltaTime seconds; nothing to do
    // without agents.
    void Update(float deltaTime);

private:
    struct Agent {
        NavAgentId id = 0;
        NavAgentParams params;
        int index = -1;  // in the Detour crowd; -1 while off the mesh
        Vector3 position{0.0f};
        Vector3 destination{0.0f};
        bool hasDestination = false;
        bool isStopped = false;
        bool isArrived = false;
        bool isApproaching = false;  // on the last straight run to the end
    };

    Agent* Find(NavAgentId id, const char* operation);
    const Agent* Find(NavAgentId id, const char* operation) const;
    // Makes a new Detour crowd on the freshly built mesh and puts the agents back.
    void OnMeshBuilt();
    // Puts back the agents whose polygons a tile rebuild replaced, and tries
    // the ones that were off the mesh.
    void OnTilesRebuilt();
    bool Place(Agent& agent, const Vector3& point);
    void Unplace(Agent& agent);
    void ApplyParams(const Agent& agent);
    bool RequestMove(Agent& agent);
    void UpdateArrival(Agent& agent);
    // Path length ahead as the agent sees it; false while no path is known.
    bool MeasureRemaining(const Agent& agent, float& distance) const;
    bool SnapToMesh(const Vector3& point, Vector3& snapped, uint16_t areaMask) const;
    // The crowd filter slot for an area mask (slot 0 walks every area).
    int FilterSlot(uint16_t areaMask);
    void ApplyFilters();

    NavMesh& _mesh;
    int _maxAgents;
    float _maxAgentRadius;
    SubscriptionId _meshSubscription = 0;
    SubscriptionId _tilesSubscription = 0;
    std::weak_ptr<bool> _meshLifetime;
    std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> _crowd;
    // In id order (ids only grow), in one block: the update walks every agent
    // each frame and a lookup is a binary search.
    std::vector<Agent> _agents;
    NavAgentId _nextId = 1;
    // Area mask of each crowd filter slot in use; slot 0 is every area.
    std::vector<uint16_t> _filterMasks{kNavAllAreas};
};

}  // namespace engine
