// Stand-ins for the villager and worker buildings while their own
// implementation is not on this branch: just what the villagers and the
// housing pass call, as the buildings define it (capacity from the level,
// assignment lists, working points). CMake compiles this file into the test
// and benchmark programs only while game/building/WorkerBuilding.cpp lacks
// the real operations.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/npc/Villager.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

void VillagerAssignBuilding::Reflect(engine::TypeBuilder& t) {
    Building::Reflect(t);
    t.Field("displayName", &VillagerAssignBuilding::displayName);
}

// Capacity is whatever the data gives for the current level. Without data it is 0, so
// IsHaveEmptySpace is false at any level.
int VillagerAssignBuilding::MaxVillagerCount() const {
    return maxVillagerCountData ? maxVillagerCountData->CalculateWithoutCurve(Level()) : 0;
}

// The comparison is strict: with a maximum of 3 there is room at two entries and none at three. A
// building below level 1 or collapsed has no room, whatever its list holds.
bool VillagerAssignBuilding::IsHaveEmptySpace() const {
    return Level() >= 1 && !IsCollapsed() && static_cast<int>(_villagers.size()) < MaxVillagerCount();
}

bool VillagerAssignBuilding::HasVillager(const Villager& villager) const {
    for (const auto& v : _villagers)
        if (v.Get() == &villager) return true;
    return false;
}

int VillagerAssignBuilding::SavedTargetAssignedVillagersCount() const { return _targetAssignedVillagersCount; }
void VillagerAssignBuilding::SetSavedTargetAssignedVillagersCount(int value) {
    _targetAssignedVillagersCount = value;
}
void VillagerAssignBuilding::ManualStart() { Building::ManualStart(); }
void VillagerAssignBuilding::Refresh(bool isLevelUppedJustNow) { Building::Refresh(isLevelUppedJustNow); }
void VillagerAssignBuilding::Collapsed() { Building::Collapsed(); }

// Assigning a villager twice changes nothing, so it never takes two places. The list and the
// villager's own link are set together. Capacity is not checked here; IsHaveEmptySpace answers
// that.
void VillagerAssignBuilding::AssignAVillager(Villager& villager, bool setVillagerPositionInstantly) {
    if (HasVillager(villager)) return;
    _villagers.push_back(&villager);
    villager.SetAssignedBuilding(this);
    if (!setVillagerPositionInstantly) return;
    engine::Vector3 point;
    // When no point is found the villager stays assigned and keeps its present position.
    if (!NavmeshExtensions::RandomPoint(GetTransform().Position(), 10, point, 0, -1)) return;
    // A villager whose agent is in the crowd is moved through the agent; one without such an agent
    // is placed by its transform.
    if (engine::NavMeshAgent* agent = villager.Agent(); agent && agent->IsInCrowd())
        agent->Warp(point);
    else
        villager.GetTransform().SetPosition(point);
}

void VillagerAssignBuilding::UnAssignAVillager(Villager& villager) {
    // Empty references are dropped in the same pass, so they stop counting against the capacity.
    std::erase_if(_villagers, [&](const engine::Ref<Villager>& v) { return !v || v.Get() == &villager; });
    // The link is cleared only while it still points here; a villager already linked to another
    // building keeps that link.
    if (villager.AssignedBuilding() == this) villager.SetAssignedBuilding(nullptr);
}

void VillagerAssignBuilding::PlayerEnter(Player&) {}
void VillagerAssignBuilding::PlayerExit(Player&) {}
void VillagerAssignBuilding::OnTriggerEnter(engine::Collider&) {}
void VillagerAssignBuilding::OnTriggerExit(engine::Collider&) {}

void WorkerBuilding::Reflect(engine::TypeBuilder& t) {
    VillagerAssignBuilding::Reflect(t);
    t.Field("villagerWorkingPoints", &WorkerBuilding::villagerWorkingPoints);
}

// The villager's index in the list picks the point of the same index, so with two points the third
// villager gets null, as does one not in the list. Removing an earlier villager shifts the later
// ones to other points.
engine::Transform* WorkerBuilding::GetWorkingPointForTargetVillager(const Villager& villager) const {
    const auto& list = Villagers();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].Get() == &villager)
            return i < villagerWorkingPoints.size() ? villagerWorkingPoints[i].Get() : nullptr;
    return nullptr;
}

// The villager is halted and barred from moving even when it has no point; it then stays where it
// stands.
void WorkerBuilding::AVillagerStartedToWork(Villager& villager) {
    engine::Transform* point = GetWorkingPointForTargetVillager(villager);
    if (engine::NavMeshAgent* agent = villager.Agent(); agent && agent->IsInCrowd()) {
        agent->SetIsStopped(true);
        agent->ResetPath();
    }
    villager.SetIsCanMove(false);
    if (point) villager.GetTransform().SetPositionAndRotation(point->Position(), point->Rotation());
}

}  // namespace game
