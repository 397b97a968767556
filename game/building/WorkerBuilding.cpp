/*
 * Matches assigned villagers to working points by their index in the list, and pins a villager to
 * its point when it starts to work.
 */
#include "game/building/WorkerBuilding.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/npc/Villager.h"

namespace game {

ENGINE_REGISTER_TYPE(WorkerBuilding)

void WorkerBuilding::Reflect(engine::TypeBuilder& t) {
    VillagerAssignBuilding::Reflect(t);
    t.Field("villagerWorkingPoints", &WorkerBuilding::villagerWorkingPoints)
        .Field("workingAnimationKey", &WorkerBuilding::workingAnimationKey);
}

engine::Transform* WorkerBuilding::GetWorkingPointForTargetVillager(
    const Villager& villager) const {
    const auto& villagers = Villagers();
    for (size_t k = 0; k < villagers.size(); ++k) {
        if (villagers[k].Get() != &villager) continue;
        if (k < villagerWorkingPoints.size() && villagerWorkingPoints[k])
            return villagerWorkingPoints[k].Get();
        // The point is numbered from 0 and the villager from 1: index 2 is reported as point 2 and
        // villager number 3.
        engine::Log::Error("Worker building '" + GetGameObject().Name() + "' (" + ID() +
                           ") has no working point " + std::to_string(k) +
                           " for its villager number " + std::to_string(k + 1));
        return nullptr;
    }
    // A villager that is not on the list gets null without an error line.
    return nullptr;
}

// The agent is stopped and loses its path before the pose is set, or it could carry on walking
// away from the point. Without a point the villager stops where it stands.
void WorkerBuilding::AVillagerStartedToWork(Villager& villager) {
    villager.SetIsCanMove(false);
    if (engine::NavMeshAgent* agent = villager.Agent(); agent && agent->IsInCrowd()) {
        agent->SetIsStopped(true);
        agent->ResetPath();
    }
    if (engine::Transform* point = GetWorkingPointForTargetVillager(villager))
        villager.GetTransform().SetPositionAndRotation(point->Position(), point->Rotation());
}

}  // namespace game
