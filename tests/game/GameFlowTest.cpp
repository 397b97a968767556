/*
 * Runs the game's start, level choice, saving and hex unlocking through a real engine runtime,
 * with scenes built in code. A test registers a builder with DefinePlayScene, calls LoadScene to
 * run it, and then steps frames, since part of the set-up happens only in the first frames. Saved
 * values live in the current Preferences and outlast a scene load, so loading the same scene twice
 * stands for a relaunch. The engine's captured log is the second thing the tests read, mainly for
 * refused calls and missing levels.
 */
#include <gtest/gtest.h>

#include "CodeSceneLoader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Preferences.h"
#include "engine/world/tween/TweenService.h"
#include "game/building/Building.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/HouseBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/EnemyBannerInteractable.h"
#include "game/hex/Hex.h"
#include "game/hex/HexIsland.h"
#include "game/hex/HexMap.h"
#include "game/hex/HexUnlockPoint.h"
#include "game/inventory/ItemData.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/Villager.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/UnlockableArea.h"

using namespace game;
using engine::LogLevel;

namespace {

// Counts stat refreshes, to see the multipliers reach every building.
class CountingBuilding : public Building {
public:
    int refreshes = 0;
    // Replaces the base refresh without calling it, so only the call itself is observed.
    void RefreshStats() override { ++refreshes; }
};

class GameFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The capture is static and may still hold messages of an earlier test, which would
        // satisfy a Contains check here.
        engine::Log::ClearCapture();
        auto loader = std::make_unique<testing_game::CodeSceneLoader>();
        // The raw pointer is taken before the move, because the runtime owns the loader
        // afterwards.
        scenes = loader.get();
        rt.SetSceneLoader(std::move(loader));
    }

    // A play scene: a game manager with a level manager child, and levels
    // made by the given function (placed under "Levels").
    void DefinePlayScene(std::function<void(engine::Scene&, LevelManager&)> makeLevels) {
        // The builder runs later, at each LoadScene, so it keeps its own copy of makeLevels.
        // Defining the scene again replaces the former builder.
        scenes->scenes["Game Scene"] = [makeLevels](engine::Scene& s) {
            engine::GameObject* gm = s.CreateObject("Game Manager");
            gm->AddComponent<GameManager>();
            engine::GameObject* lm = s.CreateObject("Level Manager", &gm->GetTransform());
            makeLevels(s, *lm->AddComponent<LevelManager>());
        };
    }

    static LevelController* MakeLevel(engine::Scene& s, const std::string& name, int index) {
        auto* level = s.CreateObject(name)->AddComponent<LevelController>();
        // The index doubles as the mark by which tests recognise which level was chosen.
        level->indexInSection = index;
        return level;
    }

    // Call only after a play scene has loaded, as the manager instance is used unchecked. The
    // result is null when no level was found.
    LevelController* Current() { return GameManager::Instance()->levelManager->currentLevel.Get(); }

    engine::Runtime rt;
    // Not owned; points into the loader held by rt.
    testing_game::CodeSceneLoader* scenes = nullptr;
};

TEST_F(GameFlowTest, StatesGoLoadingReadyGameplayAndRefuseWrongCalls) {
    DefinePlayScene([](engine::Scene& s, LevelManager&) { MakeLevel(s, "Level", 0); });
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    GameManager* gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(gm->GetGameState(), GameState::Loading);
    // A single frame passes through Ready and on to Gameplay, so Ready can only be seen in the
    // log.
    rt.Frame(0.02f);
    EXPECT_EQ(gm->GetGameState(), GameState::Gameplay) << "the settings skip the ready state";
    EXPECT_TRUE(engine::Log::Contains("Game State is : Ready"));
    EXPECT_TRUE(engine::Log::Contains("Game State is : Gameplay"));

    // LevelStart is accepted only in Ready, and the game is already in Gameplay.
    gm->LevelStart();
    EXPECT_TRUE(engine::Log::Contains("Game State is not Ready", LogLevel::Error));
    gm->LevelFinish(true);
    EXPECT_EQ(gm->GetGameState(), GameState::Complete);
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 1);
    // The state is Complete now, so the second finish is refused; had it counted, the saved index
    // would be 2.
    gm->LevelFinish(true);
    EXPECT_TRUE(engine::Log::Contains("Game State is not Gameplay", LogLevel::Error));
    EXPECT_EQ(DataManager::CurrentLevelIndex(), 1) << "a refused call changes nothing";
}

TEST_F(GameFlowTest, APlacedLevelWinsOverTheList) {
    DefinePlayScene([](engine::Scene& s, LevelManager& lm) {
        // Index 4 cannot be confused with the listed level's 0.
        MakeLevel(s, "Placed", 4);
        lm.levels.push_back(MakeLevel(s, "Listed", 0));
    });
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    EXPECT_EQ(Current()->indexInSection, 4);
    EXPECT_TRUE(engine::Log::Contains("<color=#FFEB04>Level Initialized From Scene !</color>",
                                      LogLevel::Warning));
}

TEST_F(GameFlowTest, TheListIsIndexedByTheSavedLevelModuloItsSize) {
    struct Case {
        int savedIndex;
        int expectedLevel;
    };
    // With three levels, 5 wraps to 5 % 3 = 2. For -1 the C++ remainder is -1, which would point
    // before the list, so the expected level is the wrapped one, -1 + 3 = 2.
    for (const Case c : {Case{5, 2}, Case{1, 1}, Case{-1, 2}}) {
        // Every case starts from an empty store, as on a first launch; otherwise the first-time
        // flag cleared by the previous case would remain.
        engine::Preferences::Current().DeleteAll();
        DataManager::SetCurrentLevelIndex(c.savedIndex);
        DefinePlayScene([](engine::Scene& s, LevelManager& lm) {
            for (int i = 0; i < 3; ++i)
                lm.levels.push_back(MakeLevel(s, "L" + std::to_string(i), i));
        });
        ASSERT_TRUE(rt.LoadScene("Game Scene"));
        ASSERT_NE(Current(), nullptr) << c.savedIndex;
        EXPECT_EQ(Current()->indexInSection, c.expectedLevel) << "saved index " << c.savedIndex;
        EXPECT_TRUE(Current()->GetGameObject().IsActiveSelf());
        EXPECT_FALSE(LevelManager::IsFirstTimeLevelLoad());
    }
}

TEST_F(GameFlowTest, MissingLevelsPlayWithoutALevel) {
    // Neither a placed level nor a list entry exists. The scene still loads, and the lack shows as
    // a logged error and a null current level.
    DefinePlayScene([](engine::Scene&, LevelManager&) {});
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    EXPECT_TRUE(engine::Log::Contains("Levels Missing !", LogLevel::Error));
    EXPECT_EQ(Current(), nullptr);
}

TEST_F(GameFlowTest, ALaterLoadOfTheFirstLevelKeepsTheSavedState) {
    DefinePlayScene(
        [](engine::Scene& s, LevelManager& lm) { lm.levels.push_back(MakeLevel(s, "L0", 0)); });
    EXPECT_TRUE(LevelManager::IsFirstTimeLevelLoad());
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    EXPECT_FALSE(LevelManager::IsFirstTimeLevelLoad());
    // Written after the first load, so it survives only if the second load does not reset the
    // store. The level index is 0 both times and cannot tell the two loads apart; the first-time
    // flag does.
    engine::Preferences::Current().SetInt("Currency", 50);
    ASSERT_TRUE(rt.LoadScene("Game Scene"));  // a relaunch or a restart at level 0
    EXPECT_EQ(engine::Preferences::Current().GetInt("Currency"), 50);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->indexInSection, 0);
}

TEST_F(GameFlowTest, LevelNumbersItsObjectsAndRegistersBuildingsByRole) {
    DefinePlayScene([](engine::Scene& s, LevelManager&) {
        LevelController* level = MakeLevel(s, "Level", 0);
        engine::Transform* root = &level->GetTransform();
        // Objects are numbered per type in the order they are added under the root, so the order
        // of these calls decides the ids checked below.
        auto add = [&](const char* name) { return s.CreateObject(name, root); };
        add("house")->AddComponent<HouseBuilding>();
        engine::GameObject* hidden = add("hidden building");
        hidden->AddComponent<CountingBuilding>();
        // Still counted in the numbering, but it does not start while inactive and so does not
        // register with the level.
        hidden->SetActive(false);
        engine::GameObject* tower = add("centre tower");
        level->centerTowerBuilding = tower->AddComponent<CenterTowerBuilding>();
        tower->AddComponent<BuildingWeaponAttackManager>();
        add("workshop")->AddComponent<WorkerBuilding>();
        add("banner")->AddComponent<EnemyBannerInteractable>();
        add("villager a")->AddComponent<Villager>();
        add("villager b")->AddComponent<Villager>();
        auto* locked = add("locked island")->AddComponent<HexIsland>();
        // Active when the level looks for its islands, so it is listed, and then hidden because it
        // is locked.
        locked->isUunlockedAsDefault = false;
        auto* open = add("home island")->AddComponent<HexIsland>();
        open->isUunlockedAsDefault = true;
        engine::GameObject* inactiveIsland = add("inactive island");
        inactiveIsland->AddComponent<HexIsland>();
        inactiveIsland->SetActive(false);
    });
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    rt.Frame(0.02f);
    LevelController* level = Current();
    // Passing true includes inactive objects. The order is house 0, hidden building 1, centre
    // tower 2, workshop 3.
    const auto buildings = level->GetGameObject().GetComponentsInChildren<Building>(true);
    ASSERT_EQ(buildings.size(), 4u);
    // The id joins the level index and the building number, so changing either would detach a
    // building from its saved data.
    EXPECT_EQ(buildings[3]->ID(), "0_Building3");
    EXPECT_EQ(buildings[1]->BuildingNo(), 1);
    EXPECT_EQ(level->GetGameObject().GetComponentInChildren<EnemyBannerInteractable>()->Id(),
              "0_EnemyBanner0");
    EXPECT_EQ(level->GetGameObject().GetComponentsInChildren<Villager>()[1]->VillagerNo(), 1);

    // House, centre tower and workshop.
    EXPECT_EQ(level->Buildings().size(), 3u) << "the inactive building never started";
    EXPECT_EQ(level->HouseBuildings().size(), 1u)
        << "the centre tower is a house but not listed as one";
    EXPECT_EQ(level->VillagerAssignBuildings().size(), 2u);
    EXPECT_EQ(level->WorkerBuildings().size(), 1u);
    EXPECT_EQ(level->BuildingWeaponAttackManagers().size(), 1u);
    ASSERT_EQ(level->HexIslands().size(), 2u) << "an inactive island is not one of the level's";
    // The locked island was added first and keeps index 0 although it is now inactive.
    EXPECT_EQ(level->HexIslands()[0]->Index(), 0);
    EXPECT_FALSE(level->HexIslands()[0]->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(level->HexIslands()[1]->GetGameObject().IsActiveSelf());

    // Once active, the building starts in the next frame and joins the level's list.
    level->GetGameObject().GetTransform().Find("hidden building")->GetGameObject().SetActive(true);
    rt.Frame(0.02f);
    auto* counting = level->GetGameObject().GetComponentInChildren<CountingBuilding>();
    counting->refreshes = 0;                           // its own first frame refreshed once already
    level->SetBuildingsStatMultiplierForHealth(1.0f);  // the same value still refreshes
    // The refresh arrives through the level's list, so this also shows that the late building
    // registered.
    EXPECT_EQ(counting->refreshes, 1);
    rt.Destroy(&counting->GetGameObject());
    rt.Frame(0.02f);
    // Back to three, since the destroyed building has left the list.
    EXPECT_EQ(level->Buildings().size(), 3u);
}

TEST_F(GameFlowTest, TheLevelIsReadyAtTheEndOfTheFrameAndRebuildsTheMeshOneFrameLater) {
    DefinePlayScene([](engine::Scene& s, LevelManager&) { MakeLevel(s, "Level", 0); });
    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    LevelController* level = Current();
    // Loading alone does not make the level ready. The end of the first frame does, and the mesh
    // rebuild follows in the second, so code that needs the rebuilt mesh has to wait two frames
    // after a load.
    EXPECT_FALSE(level->IsReady());
    rt.Frame(0.02f);
    EXPECT_TRUE(level->IsReady());
    EXPECT_EQ(level->NavmeshRebuildCount(), 0);
    rt.Frame(0.02f);
    EXPECT_EQ(level->NavmeshRebuildCount(), 1);
}

TEST_F(GameFlowTest, CurrencyNotifiesTheChangeBeforeAndTheValueAfterStoring) {
    std::vector<std::string> seen;
    // Set before subscribing, so this first change is not recorded.
    DataManager::SetCurrency(100);
    DataManager::OnCurrencyChanged().Subscribe([&](int d) {
        seen.push_back("changed " + std::to_string(d) + " store " +
                       std::to_string(DataManager::Currency()));
    });
    DataManager::OnCurrencyUpdated().Subscribe([&](int v) {
        seen.push_back("updated " + std::to_string(v) + " store " +
                       std::to_string(DataManager::Currency()));
    });
    // From 100 to 70 the change is -30. The first event carries this difference while the store
    // still reads 100; the second carries the new value once it is stored. A listener that reads
    // the store therefore depends on which event it uses.
    DataManager::SetCurrency(70);
    EXPECT_EQ(seen, (std::vector<std::string>{"changed -30 store 100", "updated 70 store 70"}));
}

TEST_F(GameFlowTest, BooleansReadTrueOnlyAtOne) {
    struct Case {
        int stored;
        bool expected;
    };
    for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        // Writes the raw number under the key, to reach values other than 0 and 1.
        engine::Preferences::Current().SetInt("Music", c.stored);
        EXPECT_EQ(DataManager::Music(), c.expected) << c.stored;
    }
    // Removes the keys, so the reads below return their defaults.
    engine::Preferences::Current().DeleteAll();
    EXPECT_TRUE(DataManager::Vibration()) << "absent: the default 1";
    EXPECT_EQ(DataManager::BlackoutFadeOutDelay(), -1.0f);
}

}  // namespace

namespace {

// A level with a map: a home island (hex (0, 0) open, (1, 0) locked) and a far
// island behind an unlockable area (hex (3, 0) open, (4, 0) locked), each open
// hex with an unlock point toward its locked neighbour.
void MakeHexLevel(engine::Scene& s, LevelController& level) {
    // The map has to exist before any tile is added, because addHex asks it for the positions.
    auto* map = level.GetGameObject().AddComponent<HexMap>();
    level.hexMap = map;
    auto addIsland = [&](const char* name, bool isDefault) {
        auto* island = s.CreateObject(name, &level.GetTransform())->AddComponent<HexIsland>();
        island->isUunlockedAsDefault = isDefault;
        return island;
    };
    auto addHex = [&](HexIsland& island, int x, bool isOpen) {
        engine::GameObject* tile = s.CreateObject("Tile", &island.GetTransform());
        // The tile gets a position and no coordinates; ids such as Hex(1, 0) are not set here.
        tile->GetTransform().SetPosition(map->GetHexPosition(x, 0));
        auto* hex = tile->AddComponent<Hex>();
        hex->isUnlockedAsDefault = isOpen;
        hex->UnlockItemRequirements.List.emplace_back("Wood", 0, 1);
        // Locked tiles get no unlock point, so only hexes 0 and 3 offer a neighbour.
        if (!isOpen) return;
        engine::GameObject* marker = s.CreateObject("Unlock Point", &tile->GetTransform());
        const engine::Vector3 from = map->GetHexPosition(x, 0);
        // Unit vector from this hex to the next one in x. The marker stands 0.7 units along it
        // from the tile's centre and faces the neighbour it is to unlock.
        const engine::Vector3 dir = glm::normalize(map->GetHexPosition(x + 1, 0) - from);
        marker->GetTransform().SetPosition(from + 0.7f * dir);
        marker->GetTransform().SetForward(dir);
        marker->AddComponent<HexUnlockPoint>()->coordinateOffset = {1, 1};
    };
    HexIsland* home = addIsland("Home", true);
    addHex(*home, 0, true);
    addHex(*home, 1, false);
    // Leaving x = 2 empty keeps the islands from being neighbours, so the far one can be reached
    // only through the unlockable area.
    HexIsland* far = addIsland("Far", false);
    addHex(*far, 3, true);
    addHex(*far, 4, false);
    // The spend area and the unlockable hang under the level, not under the far island, which is
    // inactive until it is bought.
    auto* area = s.CreateObject("Far Area", &level.GetTransform())->AddComponent<SpendArea>();
    auto* unlockable =
        s.CreateObject("Far Unlock", &level.GetTransform())->AddComponent<UnlockableArea>();
    unlockable->id = "Far";
    unlockable->spendArea = area;
    // The price is a single Wood, so one ItemSpent call with amount 1 completes the purchase.
    unlockable->itemRequirements.List.emplace_back("Wood", 0, 1);
    unlockable->unlockedGroup = &far->GetGameObject();
}

}  // namespace

TEST_F(GameFlowTest, TheHexWorldComesBackAsItWasAfterARelaunch) {
    DefinePlayScene([](engine::Scene& s, LevelManager& lm) {
        LevelController* level = MakeLevel(s, "Level", 0);
        MakeHexLevel(s, *level);
        lm.levels.push_back(level);
    });
    // Searches again on each call, inactive hexes included, because a scene load replaces the
    // objects and older pointers must not be reused. Returns null for an unknown id.
    auto hex = [&](const std::string& id) -> Hex* {
        for (Hex* h : rt.FindObjectsOfType<Hex>(true))
            if (h->ID() == id) return h;
        return nullptr;
    };
    // The id must belong to an existing hex, as the lookup result is used directly. Inactive
    // points are found too.
    auto pointOn = [&](const std::string& id) {
        return hex(id)->GetGameObject().GetComponentInChildren<HexUnlockPoint>(true);
    };

    ASSERT_TRUE(rt.LoadScene("Game Scene"));
    rt.Frame(0.02f);
    ASSERT_NE(hex("Hex(0, 0)"), nullptr);
    ASSERT_NE(hex("Hex(4, 0)"), nullptr) << "a hidden island's hexes get their ids too";
    EXPECT_FALSE(hex("Hex(1, 0)")->GetGameObject().IsActiveSelf());
    EXPECT_EQ(pointOn("Hex(0, 0)")->TargetHex(), hex("Hex(1, 0)"));
    EXPECT_FALSE(
        Current()->GetGameObject().GetTransform().Find("Far")->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(pointOn("Hex(3, 0)")->IsBound()) << "the far island is hidden";

    // Unlocks the home hex directly, without spending on its requirement.
    hex("Hex(1, 0)")->SetAsUnlocked(true);
    ItemData wood;
    wood.ID = "Wood";
    rt.FindObjectOfType<SpendArea>()->ItemSpent(wood, 1);  // buys the far island
    // 100 frames of 0.02 s are 2 s, enough for the purchase to show the far island and for its
    // unlock point to bind.
    for (int i = 0; i < 100; ++i) rt.Frame(0.02f);
    EXPECT_TRUE(pointOn("Hex(3, 0)")->IsBound());

    // The builder makes hex (1, 0) and the far island locked again, so what is unlocked below must
    // come from the saved data.
    ASSERT_TRUE(rt.LoadScene("Game Scene"));  // a relaunch on the same store
    rt.Frame(0.02f);
    // Looked up anew, as the hex unlocked before the load belonged to the old scene.
    Hex* paid = hex("Hex(1, 0)");
    EXPECT_TRUE(paid->IsUnlocked());
    EXPECT_TRUE(paid->GetGameObject().IsActiveInHierarchy());
    // A restored hex has to stand in place at once; the rising movement belongs to a fresh unlock.
    EXPECT_FALSE(engine::TweenService::Current().IsTweening(&paid->GetTransform()))
        << "no rise at load";
    EXPECT_FALSE(pointOn("Hex(0, 0)")->GetGameObject().IsActiveSelf()) << "its target is unlocked";
    EXPECT_TRUE(hex("Hex(3, 0)")->GetGameObject().IsActiveInHierarchy())
        << "the bought island shows";
    // The bought island carries on the chain: its point is visible and aims at hex (4, 0), which
    // stays hidden because it has not been unlocked.
    HexUnlockPoint* onward = pointOn("Hex(3, 0)");
    EXPECT_EQ(onward->TargetHex(), hex("Hex(4, 0)")) << "and offers its next hex";
    EXPECT_TRUE(onward->GetGameObject().IsActiveInHierarchy());
    EXPECT_FALSE(hex("Hex(4, 0)")->GetGameObject().IsActiveSelf());
}
