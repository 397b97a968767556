/*
 * Keeps the list of villagers that belong to one building and shows its size on a count label.
 * AssignAVillager and UnAssignAVillager change the list together with the villager's own link to
 * the building, then redraw the label. Collapsing or lowering the saved target sends living
 * villagers out through UnAssignAVillager, so an override of it sees those departures too.
 * Capacity is worked out from the level on each call, and a level-up starts a delayed housing
 * pass.
 */
#include "game/building/VillagerAssignBuilding.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Preferences.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/physics/Collider.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/building/VillagerAssignBuildingVillagerCountUI.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

ENGINE_REGISTER_TYPE(VillagerAssignBuilding)

namespace {
constexpr float kHousingCheckDelaySeconds = 1;
constexpr float kInstantPlacementRadius = 10;
}  // namespace

void VillagerAssignBuilding::Reflect(engine::TypeBuilder& t) {
    Building::Reflect(t);
    t.Field("maxVillagerCountData", &VillagerAssignBuilding::maxVillagerCountData)
        .Field("countUI", &VillagerAssignBuilding::countUI)
        .Field("displayName", &VillagerAssignBuilding::displayName);
}

int VillagerAssignBuilding::MaxVillagerCount() const {
    if (!maxVillagerCountData) return 0;
    return std::max(0, maxVillagerCountData->CalculateInt(Level(), 0));
}

bool VillagerAssignBuilding::IsHaveEmptySpace() const {
    return Level() >= 1 && !IsCollapsed() &&
           static_cast<int>(_villagers.size()) < MaxVillagerCount();
}

bool VillagerAssignBuilding::HasVillager(const Villager& villager) const {
    return std::any_of(
        _villagers.begin(), _villagers.end(),
        [&villager](const engine::Ref<Villager>& v) { return v.Get() == &villager; });
}

int VillagerAssignBuilding::SavedTargetAssignedVillagersCount() const {
    return std::max(0, engine::Preferences::Current().GetInt(ID() + kTargetCountKeySuffix, 0));
}

void VillagerAssignBuilding::SetSavedTargetAssignedVillagersCount(int value) {
    // The clamp also protects the loop: with a value of -1 an empty list would still pass the size
    // test, and back() would be called on nothing.
    value = std::max(0, value);
    while (static_cast<int>(_villagers.size()) > value) {
        Villager* last = _villagers.back().Get();
        if (!last) {
            _villagers.pop_back();  // a destroyed villager leaves no one to unassign
            continue;
        }
        // The loop moves on only because this call erases the entry, so an override must do so as
        // well. With five villagers and a value of 3 it runs twice, taking the fifth and then the
        // fourth.
        UnAssignAVillager(*last);
    }
    _targetAssignedVillagersCount = value;
    engine::Preferences::Current().SetInt(ID() + kTargetCountKeySuffix, value);
    RefreshCountUI();
}

void VillagerAssignBuilding::ManualStart() {
    Building::ManualStart();
    _targetAssignedVillagersCount = SavedTargetAssignedVillagersCount();
    RefreshCountUI();
}

void VillagerAssignBuilding::Refresh(bool isLevelUppedJustNow) {
    Building::Refresh(isLevelUppedJustNow);
    // A new level may hold more villagers.
    if (isLevelUppedJustNow) StartSequence(CheckHousingAfterLevelUp());
    RefreshCountUI();
}

// The manager is looked up after the wait, so one that went away or appeared during that second is
// handled.
engine::Sequence VillagerAssignBuilding::CheckHousingAfterLevelUp() {
    co_await engine::WaitSeconds{kHousingCheckDelaySeconds};
    if (GlobalNPCManager* npcs = GlobalNPCManager::Instance()) npcs->CheckHousingForVillagers(true);
}

void VillagerAssignBuilding::Collapsed() {
    Building::Collapsed();
    // UnAssignAVillager erases from _villagers, which would invalidate the iterators if the loop
    // ran over the list itself.
    const std::vector<engine::Ref<Villager>> copy = _villagers;
    for (const engine::Ref<Villager>& villager : copy)
        if (Villager* v = villager.Get()) UnAssignAVillager(*v);
    // When every entry refers to a destroyed villager the loop unassigns nobody, so the dead
    // entries are cleared here.
    std::erase_if(_villagers, [](const engine::Ref<Villager>& v) { return !v; });
}

// Capacity is not tested here; IsHaveEmptySpace answers that for callers.
void VillagerAssignBuilding::AssignAVillager(Villager& villager,
                                             bool setVillagerPositionInstantly) {
    // A second entry for the same villager would count twice against the capacity.
    if (HasVillager(villager)) return;
    villager.SetAssignedBuilding(this);
    _villagers.emplace_back(&villager);
    RefreshCountUI();
    if (!setVillagerPositionInstantly) return;
    // From here on only the position is at stake: if no point is found, the villager stays
    // assigned and keeps its place.
    engine::Vector3 point;
    if (!NavmeshExtensions::RandomPoint(GetTransform().Position(), kInstantPlacementRadius, point,
                                        0, engine::Navigation::kWalkableAreas))
        return;
    // Placed, not walked: an agent on the mesh jumps there with its crowd.
    if (engine::NavMeshAgent* agent = villager.Agent(); agent && agent->IsInCrowd())
        agent->Warp(point);
    else
        villager.GetTransform().SetPosition(point);
}

void VillagerAssignBuilding::UnAssignAVillager(Villager& villager) {
    // A villager that already points to another building keeps that link and is only taken off
    // this list.
    if (villager.AssignedBuilding() == this) villager.SetAssignedBuilding(nullptr);
    std::erase_if(_villagers, [&villager](const engine::Ref<Villager>& v) {
        return !v || v.Get() == &villager;
    });
    RefreshCountUI();
}

void VillagerAssignBuilding::PlayerEnter(Player&) {
    if (VillagerAssignBuildingVillagerCountUI* ui = countUI.Get()) ui->Show();
}

void VillagerAssignBuilding::PlayerExit(Player&) {
    if (VillagerAssignBuildingVillagerCountUI* ui = countUI.Get()) ui->Hide();
}

void VillagerAssignBuilding::OnTriggerEnter(engine::Collider& other) {
    if (Level() < 1) return;
    if (Player* player = other.GetGameObject().GetComponent<Player>()) PlayerEnter(*player);
}

void VillagerAssignBuilding::OnTriggerExit(engine::Collider& other) {
    if (Level() < 1) return;
    if (Player* player = other.GetGameObject().GetComponent<Player>()) PlayerExit(*player);
}

void VillagerAssignBuilding::RefreshCountUI() {
    if (VillagerAssignBuildingVillagerCountUI* ui = countUI.Get())
        ui->SetText(static_cast<int>(_villagers.size()), MaxVillagerCount());
}

}  // namespace game
