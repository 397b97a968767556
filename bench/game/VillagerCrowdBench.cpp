// A town's villagers wandering round their houses: 200 or 400 villagers on a
// flat ground mesh 120 units wide, ten to a house, each with an agent, health
// and an animator on its model. Timed: one whole frame of that scene (the NPC
// manager's pass over every villager, the navigation crowd step, and the
// little else the scene holds), and the crowd step alone for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/VillagerController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/navigation/NavigationService.h"
#include "game/building/HouseBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace {

constexpr float kFrame = 0.02f;
constexpr int kPerHouse = 10;
constexpr float kTownSize = 120;

// Builds the whole scene in its constructor and leaves it wandering. Building can fail without an
// exception, so a benchmark must check isBuilt and the manager's IsInitialized before it trusts
// its timings.
struct Town {
    explicit Town(int villagerCount) {
        engine::Log::SetConsoleEnabled(false);
        // Members are constructed before this body, so rt already exists here. The fixed seed
        // repeats the same random sequence in each run.
        engine::Random::Current().Seed(7);
        // Entry 0 is 0 and entry 1 is 10; AddHouse stores building level 1 for each house to go
        // with the second entry.
        capacity.valuesByLevel = {0, kPerHouse};
        auto* tag = rt.CreateObject("Ground")->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = engine::Vector3(kTownSize, 1, kTownSize);
        auto* gm = rt.CreateObject("Game Manager")->AddComponent<game::GameManager>();
        auto* levels = rt.CreateObject("Level Manager")->AddComponent<game::LevelManager>();
        gm->levelManager = levels;
        engine::GameObject* levelObject = rt.CreateObject("Level 0");
        // Kept inactive until the houses and villagers below it are complete, so none of them
        // becomes active half configured.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<game::LevelController>();
        surface = levelObject->AddComponent<engine::NavMeshSurface>();
        levels->currentLevel = level;
        // Rounds up, so a partly filled house still gets built: 200 villagers give 209 / 10 = 20
        // houses, 201 would give 21.
        const int houses = (villagerCount + kPerHouse - 1) / kPerHouse;
        for (int h = 0; h < houses; ++h) AddHouse(*levelObject, h);
        for (int i = 0; i < villagerCount; ++i) AddVillager(*levelObject, i);
        levelObject->SetActive(true);
        isBuilt = surface->BuildNavMesh();
        level->Initialize();
        manager = rt.CreateObject("Global NPC Manager")->AddComponent<game::GlobalNPCManager>();
        // Stops after 20 frames at the latest, so a manager that never gets ready cannot hang the
        // run; the benchmarks check it again.
        for (int i = 0; i < 20 && !manager->IsInitialized(); ++i) rt.Frame(kFrame);
        // Into steady wandering: every villager has picked a first target.
        rt.RunFrames(50, kFrame);
    }

    // Places houses on a 7 by 7 grid, spacing 120 / 8 = 15. House 0 stands at (-45, -45), house 6
    // at x = 45, and house 7 starts the next row at z = -30. There are 49 places, and 400
    // villagers need 40 of them.
    void AddHouse(engine::GameObject& levelObject, int h) {
        const int perRow = 7;
        const float spacing = kTownSize / (perRow + 1);
        engine::GameObject* object =
            rt.CreateObject("House " + std::to_string(h), &levelObject.GetTransform());
        object->GetTransform().SetPosition(
            engine::Vector3(-kTownSize / 2 + spacing * (1 + h % perRow), 0,
                            -kTownSize / 2 + spacing * (1 + (h / perRow) % perRow)));
        object->AddComponent<game::HealthController>()->maxHealth = 100;
        auto* health = object->AddComponent<game::Damageable>();
        auto* house = object->AddComponent<game::HouseBuilding>();
        house->damageable = health;
        house->maxVillagerCountData = &capacity;
        for (int k = 0; k < 2; ++k) {
            game::BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            house->levelGroups.push_back(group);
        }
        // Written while the level object is still inactive, so the stored level is in place before
        // the house activates.
        engine::Preferences::Current().SetInt("0_Building" + std::to_string(h) + "_BuildingLevel",
                                              1);
    }

    void AddVillager(engine::GameObject& levelObject, int i) {
        engine::GameObject* object = rt.CreateObject("Villager", &levelObject.GetTransform());
        // Rows of 40, half a unit apart: villager 0 starts at (-10, -10), villager 39 at x = 9.5,
        // and villager 40 begins the row at z = -9.5.
        object->GetTransform().SetPosition(engine::Vector3(
            0.5f * static_cast<float>(i % 40) - 10, 0, 0.5f * static_cast<float>(i / 40) - 10));
        object->AddComponent<game::HealthController>()->maxHealth = 10;
        auto* agent = object->AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.35f;
        agent->speed = 2.5f;
        engine::GameObject* model = rt.CreateObject("Model", &object->GetTransform());
        // The animators share one controller and do not own it; Town does.
        model->AddComponent<engine::Animator>()->controller = controller.get();
        model->AddComponent<game::AnimatorHandler>();
        object->AddComponent<game::Villager>()->agent = agent;
    }

    // Declared before rt on purpose, as is capacity: members are destroyed in reverse order, so
    // the runtime goes first, while the data its objects point to still exists.
    std::unique_ptr<engine::AnimatorControllerData> controller =
        benchsupport::MakeVillagerController();
    game::IncrementalIntegerData capacity;
    engine::Runtime rt;
    game::LevelController* level = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    game::GlobalNPCManager* manager = nullptr;
    bool isBuilt = false;
};

// Counts once, after the timed loop, so the figures are a snapshot of the last state and cost the
// timing nothing. The comparisons add 1 or 0.
void Report(benchmark::State& state, Town& town) {
    int moving = 0, housed = 0;
    for (const auto& v : town.manager->Villagers()) {
        moving += v->CurrentStatus == game::NPCStatus::Moving;
        housed += v->AssignedBuilding() != nullptr;
    }
    state.counters["villagers"] = static_cast<double>(town.manager->Villagers().size());
    state.counters["housed"] = housed;
    state.counters["moving"] = moving;
}

void BM_VillagerTownFrame(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)));
    // After SkipWithError the timed loop runs no iterations, but Report is still reached.
    if (!town.isBuilt || !town.manager->IsInitialized()) state.SkipWithError("town not ready");
    for (auto _ : state) town.rt.Frame(kFrame);
    Report(state, town);
}
// The library picks the iteration count and may call the function several times; each call builds
// a fresh Town outside the timed loop.
BENCHMARK(BM_VillagerTownFrame)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

void BM_VillagerTownCrowdStepOnly(benchmark::State& state) {
    Town town(static_cast<int>(state.range(0)));
    if (!town.isBuilt || !town.manager->IsInitialized()) state.SkipWithError("town not ready");
    auto& service = engine::NavigationService::Current();
    // Steps the navigation service directly, without a runtime frame, so the NPC manager does not
    // run between steps and the moving count can differ from the whole-frame benchmark's.
    for (auto _ : state) service.Update(kFrame);
    Report(state, town);
}
BENCHMARK(BM_VillagerTownCrowdStepOnly)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
