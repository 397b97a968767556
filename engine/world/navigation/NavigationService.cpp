/*
 * Keeps the meshes, crowds and registered components of a runtime's navigation and steps them each
 * frame. Update passes data along a fixed path: obstacle transforms into the meshes, agent state
 * into the crowds, and crowd results back to the agents. The add and remove calls edit the lists
 * that Update walks, so neither may run while one of its loops is in progress.
 */
#include "engine/world/navigation/NavigationService.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshObstacle.h"

namespace engine {

namespace {

// Drops empty references along with the target, so entries whose object has gone are swept out at
// the next add or remove.
template <class T>
void EraseRef(std::vector<Ref<T>>& list, const T* target) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [target](const Ref<T>& r) { return !r || r.Get() == target; }),
               list.end());
}

}  // namespace

NavigationService::NavigationService() {
    // Mesh() dereferences these pointers, so the meshes must exist before either crowd is built.
    for (size_t i = 0; i < _meshes.size(); ++i) _meshes[i] = std::make_unique<NavMesh>();
    _crowds[Index(NavMeshKind::Ground)] =
        std::make_unique<NavCrowd>(Mesh(NavMeshKind::Ground), kMaxGroundAgents, kMaxAgentRadius);
    _crowds[Index(NavMeshKind::Water)] =
        std::make_unique<NavCrowd>(Mesh(NavMeshKind::Water), kMaxWaterAgents, kMaxAgentRadius);
}

NavigationService::~NavigationService() {
    // The crowds refer to the meshes.
    for (auto& crowd : _crowds) crowd.reset();
    for (auto& mesh : _meshes) mesh.reset();
}

NavigationService& NavigationService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.GetService<NavigationService>()) return *service;
    return runtime.AddService<NavigationService>();
}

NavigationService* NavigationService::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Runtime::Current().GetService<NavigationService>();
}

void NavigationService::AddAgent(NavMeshAgent& agent) {
    // Erasing first keeps a single entry when an agent is added twice; the repeat moves it to the
    // end.
    EraseRef(_agents, &agent);
    _agents.emplace_back(&agent);
}

void NavigationService::RemoveAgent(NavMeshAgent& agent) {
    EraseRef(_agents, &agent);
}

void NavigationService::AddObstacle(NavMeshObstacle& obstacle) {
    EraseRef(_obstacles, &obstacle);
    _obstacles.emplace_back(&obstacle);
}

void NavigationService::RemoveObstacle(NavMeshObstacle& obstacle) {
    EraseRef(_obstacles, &obstacle);
}

void NavigationService::Update(float dt) {
    // Obstacles that moved are cut in at their new place before the mesh update.
    for (const Ref<NavMeshObstacle>& obstacle : _obstacles) {
        if (obstacle) obstacle->FollowTransform();
    }
    for (auto& mesh : _meshes) mesh->Update(dt);
    // Objects moved by game code since the last frame take their agents along.
    for (const Ref<NavMeshAgent>& agent : _agents) {
        if (agent) agent->PushToCrowd();
    }
    // The crowds step between push and pull: pulling earlier would hand the agents the previous
    // frame's result.
    for (auto& crowd : _crowds) crowd->Update(dt);
    for (const Ref<NavMeshAgent>& agent : _agents) {
        if (agent) agent->PullFromCrowd(dt);
    }
}

}  // namespace engine
