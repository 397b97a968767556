/*
 * Builds a small running game in its constructor and then lets a test step it frame by frame. The
 * constructor goes from ground to managers, tower, templates, curves, wave manager and spawn
 * points, and the order matters because later steps use the pointers that earlier ones stored.
 * Objects whose components need settings are switched off while they are filled in, and the
 * templates stay off. After that, Run and RunUntil advance the runtime, while the enemy queries
 * look under the wave manager's object.
 */
#pragma once
// A town-sized fixture for the enemy waves, built in code: a flat 120 x 120
// ground with its navigation mesh, the game and level managers, a centre
// tower at the origin, spawn points on a ring, one raider template (and a
// boss template), the curves and the wave manager. Used by the wave tests,
// the heavy-wave check and the wave benchmark.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyData.h"
#include "game/enemy_wave/EnemyWaveSpawnPoint.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace testing_game {

// The components are given the addresses of the data members below, so the fixture has to stay
// where it was constructed for as long as its runtime is in use.
class WaveTown {
public:
    // Seconds per step, 50 steps to a second; the constructor, Run and RunUntil all advance by it.
    static constexpr float kFrame = 0.02f;
    static constexpr int kGroundLayer = 6;
    static constexpr int kEnemyLayer = 8;
    static constexpr int kBuildingLayer = 9;
    // Used both in the saved level's key and in the tower's Initialize, which have to name the
    // same building.
    static constexpr const char* kTowerID = "CenterTower";

    struct Options {
        int spawnPoints = 6;
        float spawnRadius = 45;
        float towerHealth = 1000;
        float waveTimer = 300;
        bool withManager = true;
        // The island's side; with a sea, water lies east of it.
        float groundSize = 120;
        bool withSea = false;
    };
    static constexpr float kSeaLevel = -0.3f;

    // The assets first: they outlive the runtime's objects that read them.
    game::EnemyData data;
    game::EnemyData bossData;
    game::IncrementalFloatData enemyCount;
    game::IncrementalFloatData bossCount;
    game::IncrementalIntegerData prize;
    engine::Runtime rt;
    game::GameManager* gameManager = nullptr;
    game::LevelController* level = nullptr;
    game::CenterTowerBuilding* tower = nullptr;
    game::Enemy* raider = nullptr;
    game::Enemy* boss = nullptr;
    std::vector<game::EnemyWaveSpawnPoint*> spawnPoints;
    game::EnemyWavesManager* waves = nullptr;
    // Null until BuildManager runs; WaveEnemies then returns an empty list and AliveWaveEnemies
    // returns 0.
    engine::GameObject* wavesObject = nullptr;

    WaveTown() : WaveTown(Options{}) {}
    explicit WaveTown(const Options& o) {
        engine::Log::ClearCapture();
        BuildGround(o.groundSize, o.withSea);
        gameManager = rt.CreateObject("Game Manager")->AddComponent<game::GameManager>();
        // This frame passes with the game manager as the only manager, so its first frame is over
        // before the level manager exists.
        rt.Frame(kFrame);
        auto* levels = rt.CreateObject("Level Manager")->AddComponent<game::LevelManager>();
        engine::GameObject* levelObject = rt.CreateObject("Level 1");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<game::LevelController>();
        levels->currentLevel = level;
        gameManager->levelManager = levels;
        rt.CreateObject("NPC Manager")->AddComponent<game::GlobalNPCManager>();
        // Needs level to be set already, since BuildTower stores the tower in it.
        BuildTower(o.towerHealth);
        // Has to come before BuildManager, which copies the raider and boss pointers into the
        // prefab list.
        BuildTemplates();
        // The curves are filled before BuildManager switches the wave manager on, so it does not
        // wake to empty ones.
        enemyCount.valuesByLevel = {5, 7.9f, 10};
        enemyCount.valueIncreaseAmountPerLevel = 5;
        bossCount.valuesByLevel = {0, 1.2f};
        bossCount.valueIncreaseAmountPerLevel = 0.5f;
        prize.valuesByLevel = {100, 150};
        prize.valueIncreaseAmountPerLevel = 50;
        if (o.withManager) BuildManager(o.waveTimer);
        // The points are spread evenly from the +x axis: with six at radius 45 they are 60 degrees
        // apart, the first at (45, 0, 0) and the second near (22.5, 0, 39). That is inside the
        // default ground, which reaches 60 from the centre. With zero points the loop, and so the
        // division, is skipped.
        for (int i = 0; i < o.spawnPoints; ++i) {
            const float angle =
                6.2831853f * static_cast<float>(i) / static_cast<float>(o.spawnPoints);
            AddSpawnPoint(engine::Vector3(o.spawnRadius * std::cos(angle), 0,
                                          o.spawnRadius * std::sin(angle)));
        }
        rt.Frame(kFrame);
    }

    // A test that sets withManager to false can call this itself later. The object is off while
    // the component is added, so the prefabs, curves and timer are in place when it is switched
    // on.
    void BuildManager(float waveTimer) {
        wavesObject = rt.CreateObject("Enemy Waves");
        wavesObject->SetActive(false);
        waves = wavesObject->AddComponent<game::EnemyWavesManager>();
        waves->enemyPrefabs = {raider, boss};
        waves->enemyCountByWaveNoData = &enemyCount;
        waves->enemyBossCountByWaveNoData = &bossCount;
        waves->prizeAmountByWaveNoData = &prize;
        waves->waveTimer = waveTimer;
        wavesObject->SetActive(true);
    }

    // The number in the name is the count before adding, so the first is "Spawn Point 0".
    game::EnemyWaveSpawnPoint* AddSpawnPoint(const engine::Vector3& at) {
        engine::GameObject* go =
            rt.CreateObject("Spawn Point " + std::to_string(spawnPoints.size()));
        go->GetTransform().SetPosition(at);
        spawnPoints.push_back(go->AddComponent<game::EnemyWaveSpawnPoint>());
        return spawnPoints.back();
    }

    // Part of a frame counts as a whole one: 0.05 seconds runs three frames, at t = 0, 0.02 and
    // 0.04. Zero or less runs none.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Frame(kFrame);
    }

    // The condition is tested after each frame, so one that already holds still costs a frame, and
    // with zero seconds it is not asked at all. False means the time ran out.
    template <class F>
    bool RunUntil(float seconds, F&& isDone) {
        for (float t = 0; t < seconds; t += kFrame) {
            rt.Frame(kFrame);
            if (isDone()) return true;
        }
        return false;
    }

    // The enemies of the wave manager's scene object, standing or not.
    std::vector<game::Enemy*> WaveEnemies() const {
        std::vector<game::Enemy*> found;
        if (!wavesObject) return found;
        // Only enemies parented under the wave manager's object are found. The raider and boss
        // templates are created outside it and are not counted.
        for (game::Enemy* e : wavesObject->GetComponentsInChildren<game::Enemy>(true))
            found.push_back(e);
        return found;
    }
    int AliveWaveEnemies() const {
        int alive = 0;
        for (game::Enemy* e : WaveEnemies())
            if (e->IsAlive()) ++alive;
        return alive;
    }

    // A stand-in for the town's defence: every enemy within reach of the
    // tower falls.
    void FellEnemiesNearTheTower(float reach) {
        // WaveEnemies returns a separate list, so felling an enemy does not disturb the loop.
        for (game::Enemy* e : WaveEnemies()) {
            if (!e->IsAlive()) continue;
            const engine::Vector3 p = e->GetTransform().Position();
            // Squared distance on the ground plane from the origin, where the tower stands; height
            // is ignored. With a reach of 5 an enemy at x = 3, z = 4 falls, as 9 + 16 equals 25.
            if (p.x * p.x + p.z * p.z <= reach * reach) e->KillForcefully();
        }
    }

private:
    void BuildGround(float size, bool withSea) {
        engine::GameObject* ground = rt.CreateObject("Ground");
        ground->SetLayer(kGroundLayer);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        box->size = engine::Vector3(size, 1, size);
        // Half the box's height of 1 below zero, which puts its top face at y = 0, the height of
        // the spawn points.
        box->center = engine::Vector3(0, -0.5f, 0);
        auto* tag = ground->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = engine::Vector3(size, 1, size);
        engine::GameObject* navigation = rt.CreateObject("Navigation");
        navigation->AddComponent<engine::NavMeshSurface>()->BuildNavMesh();
        if (!withSea) return;
        engine::GameObject* sea = rt.CreateObject("Sea");
        // For a size of 120 the water is centred on x = 120 and is 240 wide, so it starts at x = 0
        // and runs beneath the island's eastern half. No gap is left at the shore, x = 60.
        sea->GetTransform().SetPosition(engine::Vector3(size, kSeaLevel, 0));
        auto* water = sea->AddComponent<engine::NavMeshSourceTag>();
        water->shape = engine::NavSourceShape::BoxTop;
        water->size = engine::Vector3(size * 2, 1, size * 2);
        water->meshKind = engine::NavMeshKind::Water;
        // Water gets a surface of its own, with its settings chosen before the build; the land
        // mesh built above stays as it is.
        auto* waterSurface = navigation->AddComponent<engine::NavMeshSurface>();
        waterSurface->UseWaterSettings();
        waterSurface->BuildNavMesh();
    }

    void BuildTower(float health) {
        // The saved level is written before Initialize runs with the same ID.
        engine::Preferences::Current().SetInt(std::string(kTowerID) + "_BuildingLevel", 1);
        // Not under the level's object, which stays off in this fixture.
        engine::GameObject* go = rt.CreateObject("Centre Tower");
        // Off until the collider, health, level groups and ID are all set, so the components do
        // not wake half configured.
        go->SetActive(false);
        go->SetLayer(kBuildingLayer);
        go->AddComponent<engine::SphereCollider>()->radius = 3;
        go->AddComponent<game::HealthController>()->maxHealth = health;
        auto* damageable = go->AddComponent<game::Damageable>();
        tower = go->AddComponent<game::CenterTowerBuilding>();
        tower->damageable = damageable;
        // Two groups, for levels 0 and 1, each with its own parent object under the tower.
        for (int k = 0; k < 2; ++k) {
            game::BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &go->GetTransform());
            tower->levelGroups.push_back(group);
        }
        level->centerTowerBuilding = tower;
        tower->Initialize(kTowerID);
        go->SetActive(true);
    }

    // The template is returned switched off, so it does not act as an enemy itself. It keeps the
    // address of stats, which therefore must outlive it.
    game::Enemy* MakeTemplate(const std::string& name, game::EnemyData& stats, bool isBoss) {
        engine::GameObject* go = rt.CreateObject(name);
        go->SetActive(false);
        go->SetLayer(kEnemyLayer);
        go->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        go->AddComponent<game::HealthController>();
        auto* navAgent = go->AddComponent<engine::NavMeshAgent>();
        navAgent->speed = 4;
        navAgent->radius = 0.4f;
        auto* enemy = go->AddComponent<game::Enemy>();
        enemy->agent = navAgent;
        enemy->enemyData = &stats;
        enemy->isBoss = isBoss;
        // A mask with one bit per layer: 1u << 9 is 512, so only the tower's layer is a target.
        enemy->targetLayer = 1u << kBuildingLayer;
        enemy->walkAroundRandomlyIfThereIsNoAnyTarget = false;
        return enemy;
    }

    void BuildTemplates() {
        for (game::EnemyData* stats : {&data, &bossData}) {
            stats->DetectRange = 15;
            stats->AttackRange = 4;
            stats->MaxHealth = 10;
            stats->DamagePower = 1;
        }
        // Set after the loop, which would otherwise put it back to 10.
        bossData.MaxHealth = 50;
        raider = MakeTemplate("Raider", data, false);
        boss = MakeTemplate("Boss", bossData, true);
    }
};

}  // namespace testing_game
