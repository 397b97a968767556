#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/world/navigation/NavCrowd.h"
#include "engine/world/navigation/NavMesh.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

// The navigation of one runtime: one walkable mesh per kind of agent (ground
// and water) and the crowd of agents on each. Each frame it applies obstacle
// changes to the meshes, moves the crowds and then poses the agents' scene
// objects. Components reach it through Current().
class NavigationService : public RuntimeService {
public:
    // Agents each crowd can hold at once: many walkers, a few ships.
    static constexpr int kMaxGroundAgents = 1024;
    static constexpr int kMaxWaterAgents = 128;
    // Agents wider than this are narrowed to it by the crowd.
    static constexpr float kMaxAgentRadius = 2.0f;

    NavigationService();
    ~NavigationService() override;

    // The service of the current runtime, added on first use.
    static NavigationService& Current();
    // The service of the current runtime, or null when there is none yet (or no
    // runtime): for components leaving, which must not create one.
    static NavigationService* Find();

    NavMesh& Mesh(NavMeshKind kind) { return *_meshes[Index(kind)]; }
    const NavMesh& Mesh(NavMeshKind kind) const { return *_meshes[Index(kind)]; }
    NavCrowd& Crowd(NavMeshKind kind) { return *_crowds[Index(kind)]; }
    const NavCrowd& Crowd(NavMeshKind kind) const { return *_crowds[Index(kind)]; }

    void Update(float dt) override;

    // Called by the components as they are enabled and disabled.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    int AgentComponentCount() const { return static_cast<int>(_agents.size()); }

private:
    static size_t Index(NavMeshKind kind) { return static_cast<size_t>(kind); }

    // Declared first so the crowds, which refer to the meshes, go before them.
    std::array<std::unique_ptr<NavMesh>, kNavMeshKindCount> _meshes;
    std::array<std::unique_ptr<NavCrowd>, kNavMeshKindCount> _crowds;
    std::vector<Ref<NavMeshAgent>> _agents;
    std::vector<Ref<NavMeshObstacle>> _obstacles;
};

}  // namespace engine
