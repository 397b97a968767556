#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class Building;
class BuildingWeaponAttackManager;
class CenterTowerBuilding;
class HexIsland;
class HexMap;
class HouseBuilding;
class VillagerAssignBuilding;
class WorkerBuilding;

// The root of a level: numbers its villagers and buildings, hands out the
// persistent ids of buildings and banners, sets up islands and the hex map,
// spawns the map groups, and keeps the registries of buildings by role and
// the three building stat multipliers.
class LevelController : public engine::Behaviour {
public:
    int indexInSection = 0;
    engine::Ref<CenterTowerBuilding> centerTowerBuilding;
    std::vector<engine::Ref<engine::GameObject>> mapGroups;
    engine::Ref<HexMap> hexMap;

    // Raised after the tiles of a box were rebuilt, with the box.
    engine::Event<const engine::Vector3&, const engine::Vector3&> OnNavmeshRebuiltAround;

    static void Reflect(engine::TypeBuilder& t);

    // The level in play (through the game manager), or null.
    static LevelController* Current();

    LevelController* Initialize();
    void ABuildingAppeared(Building& building);
    void ABuildingDisappeared(Building& building);
    // Rebuilds every navigation mesh of the level (the surfaces on the level
    // object and below it) whole.
    void RebakeNavmesh();
    // Rebuilds only the tiles of the level's meshes that overlap the world box
    // from min to max, after the walkable world changed inside it (a hex or
    // an island rose).
    void RebakeNavmeshAround(const engine::Vector3& min, const engine::Vector3& max);

    int IndexInSection() const { return indexInSection; }
    CenterTowerBuilding* GetCenterTowerBuilding() const { return centerTowerBuilding.Get(); }
    const std::vector<engine::Ref<Building>>& Buildings() const { return _buildings; }
    const std::vector<engine::Ref<VillagerAssignBuilding>>& VillagerAssignBuildings() const {
        return _villagerAssignBuilding;
    }
    const std::vector<engine::Ref<BuildingWeaponAttackManager>>& BuildingWeaponAttackManagers()
        const {
        return _buildingWeaponAttackManagers;
    }
    const std::vector<engine::Ref<HouseBuilding>>& HouseBuildings() const {
        return _houseBuildings;
    }
    const std::vector<engine::Ref<WorkerBuilding>>& WorkerBuildings() const {
        return _workerBuildings;
    }
    const std::vector<engine::Ref<HexIsland>>& HexIslands() const { return _hexIslands; }
    bool IsReady() const { return _isReady; }
    HexMap* GetHexMap() const { return hexMap.Get(); }

    float BuildingsStatMultiplierForHealth() const { return _buildingsStatMultiplierForHealth; }
    void SetBuildingsStatMultiplierForHealth(float v);
    float BuildingsStatMultiplierForAttackSpeed() const {
        return _buildingsStatMultiplierForAttackSpeed;
    }
    void SetBuildingsStatMultiplierForAttackSpeed(float v);
    float BuildingsStatMultiplierForDamagePower() const {
        return _buildingsStatMultiplierForDamagePower;
    }
    void SetBuildingsStatMultiplierForDamagePower(float v);

    // How many times the walkable mesh was rebuilt whole, and around a box
    // (for the run report and tests).
    int NavmeshRebuildCount() const { return _navmeshRebuildCount; }
    int NavmeshTileRebuildCount() const { return _navmeshTileRebuildCount; }

private:
    engine::Sequence SpawnMapGroups();
    void RefreshAllStats();

    std::vector<engine::Ref<Building>> _buildings;
    std::vector<engine::Ref<VillagerAssignBuilding>> _villagerAssignBuilding;
    std::vector<engine::Ref<BuildingWeaponAttackManager>> _buildingWeaponAttackManagers;
    std::vector<engine::Ref<HouseBuilding>> _houseBuildings;
    std::vector<engine::Ref<WorkerBuilding>> _workerBuildings;
    std::vector<engine::Ref<HexIsland>> _hexIslands;
    float _buildingsStatMultiplierForHealth = 1;
    float _buildingsStatMultiplierForAttackSpeed = 1;
    float _buildingsStatMultiplierForDamagePower = 1;
    bool _isReady = false;
    int _navmeshRebuildCount = 0;
    int _navmeshTileRebuildCount = 0;
};

}  // namespace game
