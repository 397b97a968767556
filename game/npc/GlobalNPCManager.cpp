/*
 * Keeps the lists of registered NPCs, steps them once a frame and gives villagers their buildings.
 * NPCs enter and leave through ANPCAppeared and ANPCDisappeared, which may happen in the middle of
 * a step, so Update walks a copy. Start launches a sequence that waits for the level, runs the
 * first housing pass and only then sets _isInitialized; until that moment arrivals and departures
 * change the lists without housing anyone. The lists hold refs that can become empty, so each is
 * tested before use.
 */
#include "game/npc/GlobalNPCManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/managers/GameManager.h"
#include "game/npc/NPC.h"
#include "game/npc/Villager.h"

namespace game {

ENGINE_REGISTER_TYPE(GlobalNPCManager)

namespace {

struct InstanceSlot {
    engine::Ref<GlobalNPCManager> instance;
};

InstanceSlot& Slot() {
    return engine::Runtime::Current().Local<InstanceSlot>();
}

// Comparing as NPC pointers lets one NPC be looked up in the lists of enemies and villagers too.
// Empty refs go out in the same sweep.
template <class T>
void RemoveFrom(std::vector<engine::Ref<T>>& list, const NPC& npc) {
    std::erase_if(list, [&](const engine::Ref<T>& r) {
        return !r || static_cast<const NPC*>(r.Get()) == &npc;
    });
}

template <class T>
std::vector<T*> ByBuildingNo(const std::vector<engine::Ref<T>>& list) {
    std::vector<T*> out;
    for (const auto& r : list)
        if (r) out.push_back(r.Get());
    // Stable, so buildings that share a number keep the order of the level's list.
    std::stable_sort(out.begin(), out.end(),
                     [](const T* a, const T* b) { return a->BuildingNo() < b->BuildingNo(); });
    return out;
}

}  // namespace

GlobalNPCManager* GlobalNPCManager::Instance() {
    InstanceSlot& slot = Slot();
    if (!slot.instance)
        slot.instance = engine::Runtime::Current().FindObjectOfType<GlobalNPCManager>();
    return slot.instance.Get();
}

void GlobalNPCManager::Awake() {
    InstanceSlot& slot = Slot();
    GlobalNPCManager* earlier = slot.instance.Get();
    // The newest manager wins: a scene that brings its own replaces the older one.
    if (earlier && earlier != this) engine::Runtime::Current().Destroy(earlier);
    slot.instance = this;
}

void GlobalNPCManager::Start() {
    StartSequence(InitializeWhenLevelReady());
}

// The level is looked up anew on each check, since there may be none yet when the wait begins.
engine::Sequence GlobalNPCManager::InitializeWhenLevelReady() {
    _isInitialized = false;
    co_await engine::NextFrame{};
    co_await engine::WaitUntil{[] {
        LevelController* level = LevelController::Current();
        return level && level->IsReady();
    }};
    co_await engine::NextFrame{};
    // Has to run while _isInitialized is still false: RunHousingPass then assigns with isInstant
    // set. Passing false keeps the check from returning early for the same reason.
    CheckHousingForVillagers(false);
    _isInitialized = true;
}

void GlobalNPCManager::Update() {
    // A step can change _npcs, for instance when an NPC dies and unregisters, which would break a
    // loop over the list itself. An NPC that appears during the loop gets its first step next
    // frame.
    _updateSnapshot.clear();
    for (const auto& r : _npcs)
        if (r) _updateSnapshot.push_back(r);
    for (const engine::Ref<NPC>& r : _updateSnapshot) {
        // One destroyed or killed by an earlier one's step this frame is skipped.
        NPC* npc = r.Get();
        if (npc && npc->IsAlive()) npc->ManualUpdate();
    }
}

void GlobalNPCManager::OnDestroy() {
    InstanceSlot& slot = Slot();
    // When a newer manager has already taken the slot, the older one's destruction must not clear
    // it.
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

// Registering twice is harmless: a known NPC returns before any list, priority or housing changes.
void GlobalNPCManager::ANPCAppeared(NPC& npc) {
    const bool isKnown = std::any_of(_npcs.begin(), _npcs.end(),
                                     [&](const engine::Ref<NPC>& r) { return r.Get() == &npc; });
    if (isKnown) return;
    _npcs.push_back(&npc);
    if (auto* enemy = dynamic_cast<Enemy*>(&npc)) _enemies.push_back(enemy);
    auto* villager = dynamic_cast<Villager*>(&npc);
    if (!villager) return;
    // Must come before the priority is set, because the count includes this villager. With a
    // priority of 50 the third villager gets 53; with 97 it would reach 100 and is held at 99.
    _villagers.push_back(villager);
    // Villagers make way for those that came before them.
    if (engine::NavMeshAgent* agent = villager->Agent())
        agent->SetAvoidancePriority(
            std::min(99, agent->AvoidancePriority() + static_cast<int>(_villagers.size())));
    if (_isInitialized) CheckHousingForVillagers(true);
}

// An NPC that died and is destroyed later arrives here twice. When nothing leaves the main list
// the call ends before the housing pass.
void GlobalNPCManager::ANPCDisappeared(NPC& npc) {
    const size_t before = _npcs.size();
    RemoveFrom(_npcs, npc);
    RemoveFrom(_enemies, npc);
    const size_t villagersBefore = _villagers.size();
    RemoveFrom(_villagers, npc);
    if (before == _npcs.size()) return;
    if (villagersBefore != _villagers.size() && _isInitialized) CheckHousingForVillagers(true);
}

// The two early returns raise no event. A missing level skips only the assignments, and
// OnHousingChecked is still raised.
void GlobalNPCManager::CheckHousingForVillagers(bool skipIfNotInitializedYet) {
    if (!GameManager::Instance()) return;
    if (skipIfNotInitializedYet && !_isInitialized) return;
    LevelController* level = LevelController::Current();
    if (level) RunHousingPass(*level);
    OnHousingChecked.Raise();
}

// Serves villagers in VillagerNo order, so low numbers choose first when room is short. Each tries
// the worker buildings, then the houses, then the tower, and changes building at most once per
// pass.
void GlobalNPCManager::RunHousingPass(LevelController& level) {
    const std::vector<HouseBuilding*> houses = ByBuildingNo(level.HouseBuildings());
    const std::vector<WorkerBuilding*> workersByNo = ByBuildingNo(level.WorkerBuildings());
    std::vector<WorkerBuilding*> workers;
    CenterTowerBuilding* tower = level.GetCenterTowerBuilding();
    const bool isInstant = !_isInitialized;

    std::vector<Villager*> villagers;
    for (const auto& r : _villagers)
        if (r) villagers.push_back(r.Get());
    std::stable_sort(villagers.begin(), villagers.end(), [](const Villager* a, const Villager* b) {
        return a->VillagerNo() < b->VillagerNo();
    });

    for (Villager* villager : villagers) {
        if (villager->IsInjured() || !villager->IsAlive()) continue;
        // From BuildingNo order every time, so ties never keep an earlier villager's order.
        workers = workersByNo;
        // Sorted again for each villager to take in the assignments just made. If buildings 1, 2
        // and 3 hold 2, 1 and 1 villagers, the order tried is 2, 3, 1.
        std::stable_sort(workers.begin(), workers.end(),
                         [](const WorkerBuilding* a, const WorkerBuilding* b) {
                             return a->Villagers().size() < b->Villagers().size();
                         });
        WorkerBuilding* worker = nullptr;
        for (WorkerBuilding* w : workers)
            if (w->IsHaveEmptySpace()) {
                worker = w;
                break;
            }
        VillagerAssignBuilding* current = villager->AssignedBuilding();
        if (worker) {
            // A villager in anything but a HouseBuilding counts as employed and stays; one in a
            // house gives it up for the job.
            if (current && !dynamic_cast<HouseBuilding*>(current)) continue;
            if (current) current->UnAssignAVillager(*villager);
            worker->AssignAVillager(*villager, isInstant);
            continue;
        }
        // A villager sheltered in the center tower only waits there for a home.
        const bool isInTower = current && tower && current == tower;
        if (current && !isInTower) continue;
        HouseBuilding* house = nullptr;
        // The tower is passed over here, so a villager sheltered in it is never moved from the
        // tower to the tower.
        for (HouseBuilding* h : houses)
            if (h != tower && h->IsHaveEmptySpace()) {
                house = h;
                break;
            }
        // The tower takes only villagers without a building, and only above level 0. Whoever finds
        // no place stays unassigned until a later pass.
        if (house) {
            if (current) current->UnAssignAVillager(*villager);
            house->AssignAVillager(*villager, isInstant);
        } else if (!current && tower && tower->Level() > 0) {
            tower->AssignAVillager(*villager, isInstant);
        }
    }
}

}  // namespace game
