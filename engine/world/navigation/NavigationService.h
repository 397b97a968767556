#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"
#include "engine/world/navigation/NavCrowd.h"
#include "engine/world/navigation/NavMesh.h"

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

// The navigation of one runtime: its walkable mesh and the crowd of agents on
// it. Each frame it applies obstacle changes to the mesh, moves the crowd and
// then poses the agents' scene objects. Components reach it through Current().
class NavigationService : public RuntimeService {
public:
    // Agents the crowd can hold at once.
    static constexpr int kMaxAgents = 1024;
    // Agents wider than this are narrowed to it by the crowd.
    static constexpr float kMaxAgentRadius = 2.0f;

    NavigationService();
    ~NavigationService() override;

    // The service of the current runtime, added on first use.
    static NavigationService& Current();
    // The service of the current runtime, or null when there is none yet (or no
    // runtime): for components leaving, which must not create one.
    static NavigationService* Find();

    NavMesh& Mesh() { return *_mesh; }
    const NavMesh& Mesh() const { return *_mesh; }
    NavCrowd& Crowd() { return *_crowd; }
    const NavCrowd& Crowd() const { return *_crowd; }

    void Update(float dt) override;

    // Called by the components as they are enabled and disabled.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    int AgentComponentCount() const { return static_cast<int>(_agents.size()); }

private:
    // Declared first so the crowd, which refers to the mesh, goes before it.
    std::unique_ptr<NavMesh> _mesh;
    std::unique_ptr<NavCrowd> _crowd;
    std::vector<Ref<NavMeshAgent>> _agents;
    std::vector<Ref<NavMeshObstacle>> _obstacles;
};

}  // namespace engine
