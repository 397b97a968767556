/*
 * Sets a level up for play and then serves as its shared registry. Initialize numbers the level's
 * content, prepares the islands and the hex map, and starts a sequence that spawns the map groups,
 * marks the level ready and bakes the navigation meshes. Buildings enter and leave the role lists
 * through ABuildingAppeared and ABuildingDisappeared. Changing a stat multiplier makes each listed
 * building refresh its stats.
 */
#include "game/controllers/LevelController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "game/building/Building.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/enemy_wave/EnemyBannerInteractable.h"
#include "game/hex/HexIsland.h"
#include "game/hex/HexMap.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/Villager.h"

namespace game {

ENGINE_REGISTER_TYPE(LevelController)

void LevelController::Reflect(engine::TypeBuilder& t) {
    t.Field("indexInSection", &LevelController::indexInSection)
        .Field("centerTowerBuilding", &LevelController::centerTowerBuilding)
        .Field("mapGroups", &LevelController::mapGroups)
        .Field("hexMap", &LevelController::hexMap);
}

LevelController* LevelController::Current() {
    GameManager* gm = GameManager::Instance();
    if (!gm || !gm->levelManager) return nullptr;
    return gm->levelManager->currentLevel.Get();
}

LevelController* LevelController::Initialize() {
    // Comes before the searches because the one for islands leaves out inactive objects.
    GetGameObject().SetActive(true);
    _isReady = false;
    const std::string prefix = std::to_string(indexInSection);

    // Inactive children are included here and for buildings and banners, so the numbers do not
    // depend on what is switched on at the time.
    const std::vector<Villager*> villagers =
        GetGameObject().GetComponentsInChildren<Villager>(true);
    for (size_t i = 0; i < villagers.size(); ++i) villagers[i]->SetVillagerNo(static_cast<int>(i));

    const std::vector<Building*> buildings =
        GetGameObject().GetComponentsInChildren<Building>(true);
    for (size_t n = 0; n < buildings.size(); ++n) {
        buildings[n]->SetBuildingNo(static_cast<int>(n));
        // The id is built from the level's index and the search position: with indexInSection 2
        // the third building gets "2_Building2". Inserting a building before others shifts their
        // ids.
        buildings[n]->Initialize(prefix + "_Building" + std::to_string(n));
    }

    const auto banners = GetGameObject().GetComponentsInChildren<EnemyBannerInteractable>(true);
    for (size_t n = 0; n < banners.size(); ++n)
        banners[n]->Init(prefix + "_EnemyBanner" + std::to_string(n));

    // Only the islands active at this moment count; the position counts them all.
    const std::vector<HexIsland*> islands =
        GetGameObject().GetComponentsInChildren<HexIsland>(false);
    // Filled before the loop below switches locked islands off, so the list keeps those too.
    _hexIslands.assign(islands.begin(), islands.end());
    for (size_t i = 0; i < islands.size(); ++i) {
        HexIsland* island = islands[i];
        if (island->IsUnlockedAsDefault()) {
            island->GetGameObject().SetActive(true);
        } else {
            island->GetGameObject().SetActive(false);
            // The index also counts islands unlocked by default: if the first of three is, the
            // others get 1 and 2.
            island->Init(static_cast<int>(i));
        }
    }

    if (HexMap* map = hexMap.Get()) map->Init();
    StartSequence(SpawnMapGroups());
    return this;
}

engine::Sequence LevelController::SpawnMapGroups() {
    engine::Runtime& runtime = engine::Runtime::Current();
    for (const auto& group : mapGroups) {
        if (!group) continue;
        const engine::Transform& t = group->GetTransform();
        runtime.Instantiate(*group, t.Position(), t.Rotation());
    }
    // The level turns ready at the end of the frame, and the bake follows one more wait later, so
    // IsReady does not promise a baked mesh.
    co_await engine::EndOfFrame{};
    _isReady = true;
    co_await engine::EndOfFrame{};
    RebakeNavmesh();
}

void LevelController::RebakeNavmesh() {
    // Counts calls, not surfaces: a level with two surfaces still adds one. Unlike the rebuild
    // around a box, this raises no event.
    ++_navmeshRebuildCount;
    // The level carries a surface per mesh (ground, water).
    for (auto* surface : GetGameObject().GetComponentsInChildren<engine::NavMeshSurface>())
        surface->BuildNavMesh();
}

void LevelController::RebakeNavmeshAround(const engine::Vector3& min, const engine::Vector3& max) {
    ++_navmeshTileRebuildCount;
    for (auto* surface : GetGameObject().GetComponentsInChildren<engine::NavMeshSurface>())
        surface->RebuildTiles(min, max);
    // Raised after the loop, so listeners find each surface already told to rebuild.
    OnNavmeshRebuiltAround.Raise(min, max);
}

// Looks for the role on the building's own object, so one object carrying several role components
// lands in several lists.
template <class T>
static void AddIfHas(std::vector<engine::Ref<T>>& list, Building& b) {
    if (T* c = b.GetGameObject().GetComponent<T>()) list.push_back(c);
}

// The leaving building already reads as destroyed, so its entries are the
// ones that read as null.
template <class T>
static void RemoveGone(std::vector<engine::Ref<T>>& list, const Building& b) {
    // The lists hold different component types, so entries are matched by the address of their
    // game object. Entries already null go as well, whichever building they belonged to.
    std::erase_if(list, [&b](const engine::Ref<T>& r) {
        return !r || static_cast<const void*>(&r->GetGameObject()) ==
                         static_cast<const void*>(&b.GetGameObject());
    });
}

void LevelController::ABuildingAppeared(Building& building) {
    _buildings.push_back(&building);
    // The center tower stays out of the villager, house and worker lists even if its object has
    // such components; it can still enter the weapon list.
    if (!dynamic_cast<CenterTowerBuilding*>(&building)) {
        AddIfHas(_villagerAssignBuilding, building);
        AddIfHas(_houseBuildings, building);
        AddIfHas(_workerBuildings, building);
    }
    AddIfHas(_buildingWeaponAttackManagers, building);
}

// Goes through all five lists without asking for the building's roles; a list that lacks it loses
// only its null entries.
void LevelController::ABuildingDisappeared(Building& building) {
    RemoveGone(_buildings, building);
    RemoveGone(_villagerAssignBuilding, building);
    RemoveGone(_houseBuildings, building);
    RemoveGone(_workerBuildings, building);
    RemoveGone(_buildingWeaponAttackManagers, building);
}

void LevelController::RefreshAllStats() {
    for (const auto& b : _buildings)
        if (b) b->RefreshStats();
}

void LevelController::SetBuildingsStatMultiplierForHealth(float v) {
    // Stored before the refresh, so a building reading the multiplier while it refreshes gets the
    // new value. The other two setters keep the same order.
    _buildingsStatMultiplierForHealth = v;
    RefreshAllStats();
}

void LevelController::SetBuildingsStatMultiplierForAttackSpeed(float v) {
    _buildingsStatMultiplierForAttackSpeed = v;
    RefreshAllStats();
}

void LevelController::SetBuildingsStatMultiplierForDamagePower(float v) {
    _buildingsStatMultiplierForDamagePower = v;
    RefreshAllStats();
}

}  // namespace game
