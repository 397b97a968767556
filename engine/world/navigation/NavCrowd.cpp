/*
 * Walks agents over a NavMesh through Detour's crowd simulation. A record here keeps each agent's
 * parameters, last position, destination and flags; its crowd index is -1 while it is off the
 * mesh. Most setters change the record and let ApplyParams pass it to the crowd, while Update runs
 * the crowd, copies positions back and judges arrival. The records outlive the Detour crowd, so
 * after a mesh change agents can be put back with Place and then RequestMove, in that order, as a
 * move needs a placed agent. Records stay sorted by id, which the lookups depend on.
 */
#include "engine/world/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Tied to the band width of 25 in ApplyParams and to the length of the tables in SetUpAvoidance.
constexpr int kAvoidanceTypes = 4;
constexpr int kMaxPriority = 99;
// With no stopping distance an agent counts as arrived this close to the end:
// Detour slows agents smoothly toward the end and would take long to touch it.
constexpr float kArriveDistance = 0.05f;
// Bounds the stack buffer in MeasureRemaining; a path with more corners is measured up to the last
// one that fits.
constexpr int kMaxMeasuredCorners = 256;
// No separation: Detour's pushes agents apart across the whole neighbour range,
// which slows agents merely walking side by side. Avoidance and Detour's overlap
// resolution keep them apart.
constexpr unsigned char kMovingFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE |
                                       DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
// A halted agent plans nothing; others still steer around it.
constexpr unsigned char kHaltedFlags = 0;
// On the last straight run to the end. Detour's avoidance keeps an agent a radius
// off mesh edges, on top of the mesh being shrunk by that radius already, so an
// end near an edge would never be reached with avoidance on.
constexpr unsigned char kApproachFlags = kMovingFlags & ~DT_CROWD_OBSTACLE_AVOIDANCE;

// Detour takes points as three floats in a row, so this relies on x, y and z lying next to each
// other. The pointer is good only as long as the vector it came from.
const float* Ptr(const Vector3& v) {
    return &v.x;
}
Vector3 ToVector(const float* p) {
    return {p[0], p[1], p[2]};
}

bool IsPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Priority bands 0-24, 25-49, 50-74, 75-99 use avoidance types 0..3. The more
// important the band, the shorter an agent looks ahead for collisions: the less
// important one sees the meeting coming first and swerves, after which the
// important one finds its way clear and keeps its line.
void SetUpAvoidance(dtCrowd& crowd) {
    const float horizons[kAvoidanceTypes] = {0.5f, 1.2f, 1.9f, 2.5f};
    const float desiredWeights[kAvoidanceTypes] = {3.0f, 2.5f, 2.0f, 1.5f};
    const float impactWeights[kAvoidanceTypes] = {1.5f, 2.0f, 2.5f, 3.0f};
    for (int i = 0; i < kAvoidanceTypes; ++i) {
        // Starts from the crowd's own values, so the settings not named below keep Detour's
        // defaults.
        dtObstacleAvoidanceParams params = *crowd.getObstacleAvoidanceParams(i);
        params.velBias = 0.5f;
        params.adaptiveDivs = 5;
        params.adaptiveRings = 2;
        params.adaptiveDepth = 2;
        // Important bands weigh their wanted velocity more, the others the time to impact: band 0
        // uses 3.0 against 1.5, band 3 the reverse.
        params.weightDesVel = desiredWeights[i];
        params.weightToi = impactWeights[i];
        params.horizTime = horizons[i];
        crowd.setObstacleAvoidanceParams(i, &params);
    }
}

dtQueryFilter MakeFilter(uint16_t areaMask) {
    dtQueryFilter filter;
    // The mask is matched against the polygons' flags: a polygon can be walked when it shares at
    // least one bit with it, so a mask of 0 matches none.
    filter.setIncludeFlags(areaMask);
    filter.setExcludeFlags(0);
    return filter;
}

// Clears the actual, the adjusted and the desired velocity together, so the agent stands still at
// once instead of braking over several frames.
void ZeroVelocity(dtCrowd& crowd, int index) {
    dtCrowdAgent* ag = crowd.getEditableAgent(index);
    if (!ag) return;
    dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
    dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : _mesh(mesh),
      _maxAgents(std::max(1, maxAgents)),
      _maxAgentRadius(maxAgentRadius > 0.0f ? maxAgentRadius : 1.0f),
      _crowd(nullptr, dtFreeCrowd) {
    // Taken while the mesh is alive, so the destructor can tell whether the mesh still exists
    // before touching it.
    _meshLifetime = mesh.OnBuilt.Lifetime();
    _meshSubscription = mesh.OnBuilt.Subscribe([this] { OnMeshBuilt(); });
    _tilesSubscription = mesh.OnTilesRebuilt.Subscribe([this] { OnTilesRebuilt(); });
    // A mesh that is already built raises no event for this crowd, so it is set up here; otherwise
    // agents stay off the mesh until the first build.
    if (mesh.IsBuilt()) OnMeshBuilt();
}

NavCrowd::~NavCrowd() {
    // Both events go with the mesh.
    if (_meshLifetime.expired()) return;
    _mesh.OnBuilt.Unsubscribe(_meshSubscription);
    _mesh.OnTilesRebuilt.Unsubscribe(_tilesSubscription);
}

void NavCrowd::OnTilesRebuilt() {
    if (!_crowd) return;
    const dtNavMesh& nav = *_mesh.DetourMesh();
    for (Agent& agent : _agents) {
        if (agent.index >= 0) {
            // Detour would find an agent whose polygon was rebuilt by itself at
            // its next update; until then moves and queries would fail on it.
            const dtCrowdAgent* crowdAgent = _crowd->getAgent(agent.index);
            // An agent still on a valid polygon keeps its place and path; Detour checks the rest
            // of its corridor during its own update.
            if (nav.isValidPolyRef(crowdAgent->corridor.getFirstPoly())) continue;
            Unplace(agent);
        }
        // Placed again where it stood (an agent off the mesh may now be on it),
        // walking on to its destination.
        agent.isArrived = false;
        agent.isApproaching = false;
        if (Place(agent, agent.position) && agent.hasDestination) RequestMove(agent);
    }
}

void NavCrowd::OnMeshBuilt() {
    // The old crowd points at the mesh that was replaced; only its memory is read
    // (positions were copied after every move), never the mesh.
    _crowd.reset(dtAllocCrowd());
    // When this fails the records stay, with index -1, so a later build can place the agents
    // again.
    if (!_crowd || !_crowd->init(_maxAgents, _maxAgentRadius, _mesh.DetourMesh())) {
        Log::Error("NavCrowd: could not set up the crowd on the new mesh; agents are off it");
        _crowd.reset();
        for (Agent& agent : _agents) agent.index = -1;
        return;
    }
    // Avoidance and filters go in before any agent: placing one looks up its filter slot, and a
    // mask that is already known is not written to the crowd again.
    SetUpAvoidance(*_crowd);
    ApplyFilters();
    for (Agent& agent : _agents) {
        // The old index belonged to the crowd just freed. Clearing it first means an agent that
        // cannot be placed reads as off the mesh.
        agent.index = -1;
        agent.isArrived = false;
        agent.isApproaching = false;
        if (Place(agent, agent.position) && agent.hasDestination) RequestMove(agent);
    }
}

bool NavCrowd::Contains(NavAgentId id) const {
    // Binary search works because new agents are appended with growing ids and removal keeps the
    // order. Unlike Find, a miss here logs nothing.
    auto it = std::lower_bound(_agents.begin(), _agents.end(), id,
                               [](const Agent& a, NavAgentId wanted) { return a.id < wanted; });
    return it != _agents.end() && it->id == id;
}

// The pointer is good until an agent is added or removed, since either may move the records.
NavCrowd::Agent* NavCrowd::Find(NavAgentId id, const char* operation) {
    auto it = std::lower_bound(_agents.begin(), _agents.end(), id,
                               [](const Agent& a, NavAgentId wanted) { return a.id < wanted; });
    if (it != _agents.end() && it->id == id) return &*it;
    Log::Error(std::string("NavCrowd: ") + operation + ": no agent " + std::to_string(id));
    return nullptr;
}

const NavCrowd::Agent* NavCrowd::Find(NavAgentId id, const char* operation) const {
    return const_cast<NavCrowd*>(this)->Find(id, operation);
}

// Finds the nearest point on polygons the mask allows, within the mesh's query range. On failure
// the output is left as it was.
bool NavCrowd::SnapToMesh(const Vector3& point, Vector3& snapped, uint16_t areaMask) const {
    const dtNavMeshQuery* query = _mesh.DetourQuery();
    if (!query) return false;
    const NavMeshBuildSettings& s = _mesh.Settings();
    const float extents[3] = {s.queryHorizontalRange, s.queryVerticalRange, s.queryHorizontalRange};
    const dtQueryFilter filter = MakeFilter(areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a reference of 0 when nothing lies in range, so both are
    // checked.
    if (dtStatusFailed(query->findNearestPoly(Ptr(point), extents, &filter, &ref, nearest)) ||
        ref == 0) {
        return false;
    }
    snapped = ToVector(nearest);
    return true;
}

// Rebuilds the crowd's whole parameter set from the record, so a setter only has to change its
// field and call this. Off the mesh it does nothing, and Place calls it once the agent is back.
void NavCrowd::ApplyParams(const Agent& agent) {
    if (!_crowd || agent.index < 0) return;
    const NavAgentParams& p = agent.params;
    const bool isHalted = agent.isStopped || agent.isArrived;
    dtCrowdAgentParams params{};
    params.radius = p.radius;
    params.height = p.height;
    params.maxAcceleration = p.acceleration;
    // A halted agent gets speed 0 here while the record keeps the real speed for when it walks
    // again.
    params.maxSpeed = isHalted ? 0.0f : p.speed;
    // Both ranges grow with the agent: a radius of 0.5 looks 6 units around for neighbours and 15
    // units ahead to shorten its path.
    params.collisionQueryRange = p.radius * 12.0f;
    params.pathOptimizationRange = p.radius * 30.0f;
    params.separationWeight = 0.0f;
    params.updateFlags = isHalted              ? kHaltedFlags
                         : agent.isApproaching ? kApproachFlags
                                               : kMovingFlags;
    // Integer division picks the band: priority 60 gives type 2, and 99 gives type 3.
    params.obstacleAvoidanceType =
        static_cast<unsigned char>(std::min(kAvoidanceTypes - 1, p.avoidancePriority / 25));
    params.queryFilterType = static_cast<unsigned char>(FilterSlot(p.areaMask));
    params.userData = nullptr;
    _crowd->updateAgentParameters(agent.index, &params);
}

// Callers may pass agent.position itself as the point: it is read before the snapped position is
// stored over it. The agent must not hold a crowd index already, or that slot would stay taken.
bool NavCrowd::Place(Agent& agent, const Vector3& point) {
    Vector3 snapped;
    if (!_crowd || !SnapToMesh(point, snapped, agent.params.areaMask)) return false;
    dtCrowdAgentParams params{};
    params.radius = agent.params.radius;
    params.height = agent.params.height;
    params.collisionQueryRange = agent.params.radius * 12.0f;
    params.pathOptimizationRange = agent.params.radius * 30.0f;
    const int index = _crowd->addAgent(Ptr(snapped), &params);
    if (index < 0) {
        Log::Error("NavCrowd: the crowd is full; agent left off the mesh");
        return false;
    }
    agent.index = index;
    agent.position = snapped;
    // The agent was added with its sizes and ranges alone; speed, acceleration, flags and filter
    // arrive with this call.
    ApplyParams(agent);
    return true;
}

void NavCrowd::Unplace(Agent& agent) {
    if (_crowd && agent.index >= 0) _crowd->removeAgent(agent.index);
    agent.index = -1;
}

// Looks the destination's polygon up again each time, because a reference from before a rebuild
// may no longer be valid. On failure the flags stay as they were.
bool NavCrowd::RequestMove(Agent& agent) {
    if (!_crowd || agent.index < 0) return false;
    const dtNavMeshQuery* query = _mesh.DetourQuery();
    const NavMeshBuildSettings& s = _mesh.Settings();
    const float extents[3] = {s.queryHorizontalRange, s.queryVerticalRange, s.queryHorizontalRange};
    const dtQueryFilter filter = MakeFilter(agent.params.areaMask);
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            query->findNearestPoly(Ptr(agent.destination), extents, &filter, &ref, nearest)) ||
        ref == 0 || !_crowd->requestMoveTarget(agent.index, ref, nearest)) {
        return false;
    }
    agent.isArrived = false;
    agent.isApproaching = false;
    // An agent that had arrived still has speed 0 and no flags in the crowd, and would not walk
    // without this.
    ApplyParams(agent);
    return true;
}

NavAgentId NavCrowd::AddAgent(const Vector3& position, const NavAgentParams& params) {
    if (static_cast<int>(_agents.size()) >= _maxAgents) {
        Log::Error("NavCrowd: agent limit of " + std::to_string(_maxAgents) +
                   " reached; agent not added");
        return 0;
    }
    const NavAgentParams defaults;
    NavAgentParams p = params;
    // Written as negated comparisons so that NaN is caught as well.
    if (!(p.radius > 0.0f) || !(p.height > 0.0f) || !(p.speed >= 0.0f) ||
        !(p.acceleration > 0.0f) || !(p.stoppingDistance >= 0.0f)) {
        Log::Error(
            "NavCrowd: agent needs radius, height, acceleration > 0 and speed, stopping "
            "distance >= 0; defaults used for the rest");
        // Each bad field is replaced by itself: a radius of -1 with a speed of 3 gets the default
        // radius and keeps its speed.
        if (!(p.radius > 0.0f)) p.radius = defaults.radius;
        if (!(p.height > 0.0f)) p.height = defaults.height;
        if (!(p.speed >= 0.0f)) p.speed = defaults.speed;
        if (!(p.acceleration > 0.0f)) p.acceleration = defaults.acceleration;
        if (!(p.stoppingDistance >= 0.0f)) p.stoppingDistance = defaults.stoppingDistance;
    }
    if (p.radius > _maxAgentRadius) {
        Log::Warning("NavCrowd: agent radius " + std::to_string(p.radius) +
                     " exceeds the crowd's " + std::to_string(_maxAgentRadius) + "; clamped");
        // The crowd was initialised for this largest radius. The test follows the defaults above,
        // so a default radius is clamped too.
        p.radius = _maxAgentRadius;
    }
    p.avoidancePriority = std::clamp(p.avoidancePriority, 0, kMaxPriority);

    const NavAgentId id = _nextId++;
    Agent& agent = _agents.emplace_back();
    agent.id = id;
    agent.params = p;
    agent.position = position;
    // The result is not passed on: an agent that finds no mesh still gets an id and is tried again
    // after a build or tile rebuild, or when it is warped.
    Place(agent, position);
    return id;
}

bool NavCrowd::RemoveAgent(NavAgentId id) {
    Agent* agent = Find(id, "RemoveAgent");
    if (!agent) return false;
    Unplace(*agent);
    // Later records move down by one, which does not disturb the crowd, as each record carries its
    // own crowd index.
    _agents.erase(_agents.begin() + (agent - _agents.data()));
    return true;
}

bool NavCrowd::SetDestination(NavAgentId id, const Vector3& point) {
    Agent* agent = Find(id, "SetDestination");
    if (!agent || agent->index < 0) return false;
    Vector3 snapped;
    if (!SnapToMesh(point, snapped, agent->params.areaMask)) return false;
    // Kept because RequestMove reads the destination from the record, so the new one must be
    // stored before it is known to be accepted. A refusal restores the old one.
    const Vector3 previous = agent->destination;
    const bool hadDestination = agent->hasDestination;
    agent->destination = snapped;
    agent->hasDestination = true;
    if (!RequestMove(*agent)) {
        agent->destination = previous;
        agent->hasDestination = hadDestination;
        return false;
    }
    return true;
}

// Forgets the destination but leaves isStopped alone, so a stopped agent stays stopped and needs
// Resume before a new destination moves it.
bool NavCrowd::ResetPath(NavAgentId id) {
    Agent* agent = Find(id, "ResetPath");
    if (!agent) return false;
    agent->hasDestination = false;
    agent->isArrived = false;
    agent->isApproaching = false;
    if (_crowd && agent->index >= 0) {
        _crowd->resetMoveTarget(agent->index);
        ZeroVelocity(*_crowd, agent->index);
        ApplyParams(*agent);
    }
    return true;
}

// Keeps the destination and the crowd's move target, so Resume can carry on without a new request.
bool NavCrowd::Stop(NavAgentId id) {
    Agent* agent = Find(id, "Stop");
    if (!agent) return false;
    agent->isStopped = true;
    if (_crowd && agent->index >= 0) {
        ZeroVelocity(*_crowd, agent->index);
        ApplyParams(*agent);
    }
    return true;
}

bool NavCrowd::Resume(NavAgentId id) {
    Agent* agent = Find(id, "Resume");
    if (!agent) return false;
    agent->isStopped = false;
    // An agent that had already arrived stays halted after this, since arrival halts it as well.
    ApplyParams(*agent);
    return true;
}

bool NavCrowd::IsStopped(NavAgentId id) const {
    const Agent* agent = Find(id, "IsStopped");
    return agent && agent->isStopped;
}

bool NavCrowd::Warp(NavAgentId id, const Vector3& point) {
    Agent* agent = Find(id, "Warp");
    if (!agent) return false;
    Vector3 snapped;
    // Snapped before the agent is taken out, so a point with no mesh nearby leaves it where it
    // stands.
    if (!SnapToMesh(point, snapped, agent->params.areaMask)) return false;
    Unplace(*agent);
    if (!Place(*agent, snapped)) return false;
    // Taking the agent out of the crowd dropped its path, so it is asked for again from the new
    // spot. Warp succeeds even when that request does not.
    if (agent->hasDestination) RequestMove(*agent);
    return true;
}

bool NavCrowd::SetSpeed(NavAgentId id, float speed) {
    Agent* agent = Find(id, "SetSpeed");
    if (!agent) return false;
    if (!(speed >= 0.0f)) {
        Log::Error("NavCrowd: SetSpeed: agent " + std::to_string(id) + " speed must be >= 0");
        return false;
    }
    agent->params.speed = speed;
    ApplyParams(*agent);
    return true;
}

bool NavCrowd::SetAcceleration(NavAgentId id, float acceleration) {
    Agent* agent = Find(id, "SetAcceleration");
    if (!agent) return false;
    if (!(acceleration > 0.0f)) {
        Log::Error("NavCrowd: SetAcceleration: agent " + std::to_string(id) +
                   " acceleration must be > 0");
        return false;
    }
    agent->params.acceleration = acceleration;
    ApplyParams(*agent);
    return true;
}

bool NavCrowd::SetStoppingDistance(NavAgentId id, float distance) {
    Agent* agent = Find(id, "SetStoppingDistance");
    if (!agent) return false;
    if (!(distance >= 0.0f)) {
        Log::Error("NavCrowd: SetStoppingDistance: agent " + std::to_string(id) +
                   " distance must be >= 0");
        return false;
    }
    // The crowd does not know this value; UpdateArrival reads it from the record at the next
    // update, so nothing is applied here.
    agent->params.stoppingDistance = distance;
    return true;
}

bool NavCrowd::SetAvoidancePriority(NavAgentId id, int priority) {
    Agent* agent = Find(id, "SetAvoidancePriority");
    if (!agent) return false;
    // Counting schemes may run past the end of the range; the ends hold.
    agent->params.avoidancePriority = std::clamp(priority, 0, kMaxPriority);
    ApplyParams(*agent);
    return true;
}

bool NavCrowd::SetAreaMask(NavAgentId id, uint16_t areaMask) {
    Agent* agent = Find(id, "SetAreaMask");
    if (!agent) return false;
    // Returning early keeps the current path instead of planning the same one again.
    if (agent->params.areaMask == areaMask) return true;
    agent->params.areaMask = areaMask;
    ApplyParams(*agent);
    // The path it follows may cross areas it no longer walks.
    if (agent->hasDestination) RequestMove(*agent);
    return true;
}

// Gives each distinct mask one of the crowd's limited filter slots. Agents with equal masks share
// a slot, and a slot is not given back when its agents leave, so the number of different masks
// ever used is what counts.
int NavCrowd::FilterSlot(uint16_t areaMask) {
    for (size_t i = 0; i < _filterMasks.size(); ++i) {
        if (_filterMasks[i] == areaMask) return static_cast<int>(i);
    }
    if (static_cast<int>(_filterMasks.size()) >= DT_CROWD_MAX_QUERY_FILTER_TYPE) {
        Log::Warning("NavCrowd: more than " + std::to_string(DT_CROWD_MAX_QUERY_FILTER_TYPE) +
                     " different area masks; area mask " + std::to_string(areaMask) +
                     " walks every area");
        return 0;
    }
    _filterMasks.push_back(areaMask);
    const int slot = static_cast<int>(_filterMasks.size() - 1);
    // Without a crowd the mask is just remembered, and ApplyFilters writes it when the next crowd
    // is made.
    if (_crowd) *_crowd->getEditableFilter(slot) = MakeFilter(areaMask);
    return slot;
}

// Slot numbers are positions in _filterMasks, so a new crowd gets the same filters under the same
// numbers. Needs a crowd.
void NavCrowd::ApplyFilters() {
    for (size_t i = 0; i < _filterMasks.size(); ++i) {
        *_crowd->getEditableFilter(static_cast<int>(i)) = MakeFilter(_filterMasks[i]);
    }
}

// Shifts the agent by hand while keeping it on the mesh. It works from the crowd's current
// position and is refused in states other than walking, such as crossing an off-mesh link.
bool NavCrowd::Move(NavAgentId id, const Vector3& offset) {
    Agent* agent = Find(id, "Move");
    if (!agent || !_crowd || agent->index < 0) return false;
    dtCrowdAgent* ag = _crowd->getEditableAgent(agent->index);
    if (!ag || ag->state != DT_CROWDAGENT_STATE_WALKING) return false;
    const Vector3 target = ToVector(ag->npos) + offset;
    const dtQueryFilter* filter = _crowd->getFilter(ag->params.queryFilterType);
    if (!ag->corridor.movePosition(Ptr(target), _mesh.DetourQuery(), filter)) return false;
    // The corridor's position is taken, not the target: a push against a mesh edge ends at the
    // edge.
    dtVcopy(ag->npos, ag->corridor.getPos());
    // The corners were planned from where it stood; plan them from here next update.
    ag->ncorners = 0;
    // The copy must follow at once, since a rebuild before the next update places the agent from
    // it.
    agent->position = ToVector(ag->npos);
    return true;
}

NavAgentParams NavCrowd::Params(NavAgentId id) const {
    const Agent* agent = Find(id, "Params");
    return agent ? agent->params : NavAgentParams{};
}

Vector3 NavCrowd::Position(NavAgentId id) const {
    const Agent* agent = Find(id, "Position");
    if (!agent) return Vector3(0.0f);
    if (_crowd && agent->index >= 0) return ToVector(_crowd->getAgent(agent->index)->npos);
    // Off the mesh there is no crowd position, so the last known or the requested one is returned.
    return agent->position;
}

Vector3 NavCrowd::Velocity(NavAgentId id) const {
    const Agent* agent = Find(id, "Velocity");
    if (!agent || !_crowd || agent->index < 0) return Vector3(0.0f);
    return ToVector(_crowd->getAgent(agent->index)->vel);
}

bool NavCrowd::Motion(NavAgentId id, Vector3& position, Vector3& velocity) const {
    // Both outputs are set before the lookup, so an unknown id yields zeros, and an agent off the
    // mesh its last position with no velocity.
    position = velocity = Vector3(0.0f);
    const Agent* agent = Find(id, "Motion");
    if (!agent) return false;
    position = agent->position;
    if (_crowd && agent->index >= 0) {
        const dtCrowdAgent* ag = _crowd->getAgent(agent->index);
        position = ToVector(ag->npos);
        velocity = ToVector(ag->vel);
    }
    return true;
}

Vector3 NavCrowd::Destination(NavAgentId id) const {
    const Agent* agent = Find(id, "Destination");
    if (!agent) return Vector3(0.0f);
    return agent->hasDestination ? agent->destination : Position(id);
}

// Measures along the path, not in a straight line. Returns false, with the output untouched, while
// the agent is off the mesh or has no finished path.
bool NavCrowd::MeasureRemaining(const Agent& agent, float& distance) const {
    if (!_crowd || agent.index < 0) return false;
    const dtCrowdAgent* ag = _crowd->getAgent(agent.index);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return false;
    const Vector3 position = ToVector(ag->npos);
    // The few corners the crowd keeps usually reach the end of the path.
    distance = 0.0f;
    Vector3 previous = position;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 corner = ToVector(&ag->cornerVerts[i * 3]);
        // An agent 3 units from a bend, with the end 4 units past it, gets 7.
        distance += glm::distance(previous, corner);
        previous = corner;
        if (ag->cornerFlags[i] & DT_STRAIGHTPATH_END) return true;
    }
    // No corners are kept right after Move, so the straight line to the corridor's end stands in
    // until the next update plans them.
    if (ag->ncorners == 0) {
        distance = glm::distance(position, ToVector(ag->corridor.getTarget()));
        return true;
    }
    // A longer path: walk the whole corridor.
    float corners[kMaxMeasuredCorners * 3];
    int count = 0;
    if (dtStatusFailed(_crowd->getNavMeshQuery()->findStraightPath(
            ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(), ag->corridor.getPathCount(),
            corners, nullptr, nullptr, &count, kMaxMeasuredCorners))) {
        return true;  // keep the corner estimate
    }
    // Starts over, because the straight path runs from the agent's position and covers the corners
    // already summed.
    distance = 0.0f;
    previous = position;
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = ToVector(&corners[i * 3]);
        distance += glm::distance(previous, corner);
        previous = corner;
    }
    return true;
}

float NavCrowd::RemainingDistance(NavAgentId id) const {
    const Agent* agent = Find(id, "RemainingDistance");
    if (!agent || !agent->hasDestination) return 0.0f;
    float distance = 0.0f;
    // Infinity means the length is not known yet, which keeps a pending path from looking like an
    // arrival; 0 is returned when there is no destination.
    if (!MeasureRemaining(*agent, distance)) return std::numeric_limits<float>::infinity();
    return distance;
}

bool NavCrowd::HasPath(NavAgentId id) const {
    const Agent* agent = Find(id, "HasPath");
    if (!agent || !agent->hasDestination || !_crowd || agent->index < 0) return false;
    return _crowd->getAgent(agent->index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavCrowd::PathPending(NavAgentId id) const {
    const Agent* agent = Find(id, "PathPending");
    if (!agent || !agent->hasDestination || !_crowd || agent->index < 0) return false;
    return IsPending(_crowd->getAgent(agent->index)->targetState);
}

NavPathStatus NavCrowd::PathStatus(NavAgentId id) const {
    const Agent* agent = Find(id, "PathStatus");
    if (!agent || !agent->hasDestination || !_crowd || agent->index < 0) {
        return NavPathStatus::Invalid;
    }
    const dtCrowdAgent* ag = _crowd->getAgent(agent->index);
    if (ag->targetState == DT_CROWDAGENT_TARGET_NONE ||
        ag->targetState == DT_CROWDAGENT_TARGET_FAILED) {
        return NavPathStatus::Invalid;
    }
    // A path still being planned also gets here, so PathPending has to be asked before this answer
    // is taken as final.
    return ag->partial ? NavPathStatus::Partial : NavPathStatus::Complete;
}

bool NavCrowd::IsOnNavMesh(NavAgentId id) const {
    const Agent* agent = Find(id, "IsOnNavMesh");
    if (!agent || !_crowd || agent->index < 0) return false;
    // A crowd index alone is not enough: Detour marks an agent invalid when the ground under it is
    // gone, and it keeps its index until Update deals with it.
    return _crowd->getAgent(agent->index)->state != DT_CROWDAGENT_STATE_INVALID;
}

// Switches an agent between walking, approaching and arrived. The distances for stopping and for
// walking again differ, so small pushes do not make it flicker: with no stopping distance and a
// radius of 0.5 it arrives at 0.05, walks again beyond 0.55, and approaches without avoidance from
// 1.05 on.
void NavCrowd::UpdateArrival(Agent& agent) {
    if (!agent.hasDestination || agent.isStopped) return;
    float remaining = 0.0f;
    if (!MeasureRemaining(agent, remaining)) return;
    const float threshold = std::max(agent.params.stoppingDistance, kArriveDistance);
    const dtCrowdAgent* ag = _crowd->getAgent(agent.index);
    // The first corner being the end means no bend is left, so the agent can run straight in.
    const bool isLastLeg = ag->ncorners > 0 && (ag->cornerFlags[0] & DT_STRAIGHTPATH_END) != 0;
    const bool isApproaching = isLastLeg && remaining <= threshold + agent.params.radius * 2.0f;
    if (!agent.isArrived && remaining <= threshold) {
        agent.isArrived = true;
        // The speed limit of 0 applied below takes effect in the next crowd update; clearing the
        // velocity stops the agent now.
        ZeroVelocity(*_crowd, agent.index);
    } else if (agent.isArrived && remaining > threshold + agent.params.radius) {
        // Pushed away from where it stopped: walk back.
        agent.isArrived = false;
    } else if (isApproaching == agent.isApproaching) {
        // Nothing changed, so the crowd's parameters are not written again.
        return;
    }
    agent.isApproaching = isApproaching;
    ApplyParams(agent);
}

// Moves all agents by one step and then brings the records up to date. A step of zero, below zero
// or NaN is ignored.
void NavCrowd::Update(float deltaTime) {
    if (!_crowd || !(deltaTime > 0.0f) || _agents.empty()) return;
    _crowd->update(deltaTime, nullptr);
    for (Agent& agent : _agents) {
        if (agent.index < 0) continue;
        const dtCrowdAgent* ag = _crowd->getAgent(agent.index);
        if (ag->state == DT_CROWDAGENT_STATE_INVALID) {
            // The ground under it changed (an obstacle or a rebuild): put it back
            // on the nearest mesh point when there is one.
            Unplace(agent);
            if (Place(agent, agent.position) && agent.hasDestination) RequestMove(agent);
            // The slot behind ag was given up, so the rest of the loop must not read it; arrival
            // is judged again at the next update.
            continue;
        }
        // This copy is what the agent is placed from when its polygon or the whole crowd is lost.
        agent.position = ToVector(ag->npos);
        UpdateArrival(agent);
    }
}

}  // namespace engine
