#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "game/building/VillagerAssignBuilding.h"

namespace game {

// A villager building where each assigned villager works at its own point:
// the k-th assigned villager walks to the k-th working point and, once
// there, is pinned to it facing the point's way.
class WorkerBuilding : public VillagerAssignBuilding {
public:
    // One per possible villager.
    std::vector<engine::Ref<engine::Transform>> villagerWorkingPoints;
    // The villager's animation flag while it works here: "IsWorking" (its
    // job's swing, as at the lumber mill) or "IsCarrying" (as at the quarry).
    std::string workingAnimationKey = "IsWorking";

    static void Reflect(engine::TypeBuilder& t);

    // The point of the villager's place in the list; null (with an error
    // line) when the content has too few points.
    engine::Transform* GetWorkingPointForTargetVillager(const Villager& villager) const;

    // --- New overridable operation -------------------------------------
    // The villager reached its point: stopped and pinned there.
    virtual void AVillagerStartedToWork(Villager& villager);
};

}  // namespace game
