/*
 * Runs enemy camps and enemy banners inside a real engine runtime and checks how they wake, clear,
 * respawn and survive a restart. A test hands Launch a builder that fills an inactive level;
 * Launch then activates the level, builds its nav mesh, initializes it and steps a few frames.
 * From there the test moves the hero with Walk, passes time with Run and reads state back through
 * the raw pointers the builder stored in the fixture. Those pointers belong to the current
 * runtime, so a relaunch replaces them, while the preferences file in the scratch folder carries
 * saved progress across.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/Preferences.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "engine/ui/Text.h"
#include "engine/world/animation/Animator.h"
#include "engine/world/animation/AnimatorControllerData.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/Physics.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/AttackerNPCInitializeArea.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyBannerInteractable.h"
#include "game/enemy_wave/EnemyData.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/InjuredVillagerInteractable.h"
#include "game/npc/Villager.h"
#include "game/player/NPCAnimationEventHandler.h"
#include "game/player/Player.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerWeaponsAttackManager.h"
#include "game/unlockable_areas/SpendArea.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector3;

namespace {

// Simulated step of 0.02 s, so 50 frames make a second; the waits in the tests are turned into
// whole numbers of these frames.
constexpr float kFrame = 0.02f;
// These are layer indices for SetLayer. A layer mask needs the bit instead, as in 1u <<
// kPlayerLayer.
constexpr int kGroundLayer = 6;
constexpr int kPlayerLayer = 7;
constexpr int kEnemyLayer = 8;
const Vector3 kCampCentre(10, 0, 0);
constexpr float kCampRadius = 5;
// About 36 units from the camp centre (30 along x, 20 along z), so well beyond both the camp's
// radius of 5 and the guards' detection range of 15.
const Vector3 kOutside(-20, 0, -20);

// Builds the smallest animator controller the captives' models need: four bool parameters and one
// layer with a single Idle state. The caller owns the result and has to keep it alive while
// animators point at it.
std::unique_ptr<engine::AnimatorControllerData> VillagerController() {
    auto data = std::make_unique<engine::AnimatorControllerData>();
    for (const char* name : {"IsMoving", "IsDead", "IsInjured", "IsWorking"}) {
        engine::AnimatorParameterData p;
        p.name = name;
        p.type = "bool";
        data->parameters.push_back(p);
    }
    engine::AnimatorLayerData layer;
    layer.name = "Base";
    layer.states.push_back(engine::AnimatorStateData{});
    layer.states.back().name = "Idle";
    // The layer is copied into the list, so its state has to be added before this line.
    data->layers.push_back(layer);
    // Called last, once the parameters and layers are all in place.
    data->OnLoaded();
    return data;
}

// A level on a flat 60 × 60 ground, as the game loads one: the game manager
// pointing at the level, the NPC manager, the hero with its weapons and hex
// detector, and whatever each test builds into the level. The store is a
// file, so Relaunch is a new process on the same saved data.
class EnemyCampTest : public ::testing::Test {
public:
    using Build = std::function<void(EnemyCampTest&)>;

    // One EnemyData serves all raiders, since MakeEnemy stores its address. Detection at 15
    // reaches far past the camp's radius of 5, which lets tests put the player outside the camp
    // yet within a guard's sight.
    void SetUp() override { data.DetectRange = 15, data.AttackRange = 1.5f, data.MaxHealth = 10; }
    // The runtime is torn down here and not left to the destructor, because members of derived
    // fixtures, such as the animator controller in EnemyBannerTest, are destroyed before this
    // class's members and the scene still points at them.
    void TearDown() override { _rt.reset(); }

    // Starts a fresh runtime and assembles the scene in a fixed order: ground, managers, hero, the
    // test's own objects, activation, nav mesh, level initialization, NPC manager. The builder is
    // taken by value, so Relaunch passes a copy of _build and moving it back in here is fine.
    void Launch(Build build) {
        _build = std::move(build);
        engine::Log::ClearCapture();
        // The old runtime goes first, so two never exist at once and the previous session has
        // ended before the store is opened again.
        _rt.reset();
        _rt = std::make_unique<engine::Runtime>();
        // Every launch of a fixture opens the same file, which is how a clearance or an opened
        // banner from before a Relaunch is found again.
        engine::Preferences::Install(
            engine::SqlitePreferencesStore::Open(_dir.Path() / "prefs.sqlite"));
        engine::GameObject* ground = Rt().CreateObject("Ground");
        ground->SetLayer(kGroundLayer);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // One unit thick and centred at -0.5, the box has its top at y = 0, the height at which
        // the hero and raiders are placed.
        box->size = Vector3(60, 1, 60);
        box->center = Vector3(0, -0.5f, 0);
        auto* tag = ground->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        tag->size = Vector3(60, 1, 60);
        auto* gm = Rt().CreateObject("Game Manager")->AddComponent<GameManager>();
        auto* levels = Rt().CreateObject("Level Manager")->AddComponent<LevelManager>();
        gm->levelManager = levels;
        levelObject = Rt().CreateObject("Level 0");
        // The level stays inactive while it is filled, so builders can add components and set
        // their fields in any order before activation brings them up together.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        auto* surface = levelObject->AddComponent<engine::NavMeshSurface>();
        levels->currentLevel = level;
        player = MakeHero(*gm);
        // These still point into the destroyed runtime. They are reset before the builder runs,
        // because MakeEnemy's results and the hexes are appended to the lists and would otherwise
        // mix with the old ones.
        camp = nullptr;
        enemies.clear();
        hexes.clear();
        _build(*this);
        // Activation comes before the nav mesh build, and the build before Initialize, so the
        // level initializes with a mesh to stand on. A failed build leaves Launch early, but not
        // the calling test.
        levelObject->SetActive(true);
        ASSERT_TRUE(surface->BuildNavMesh());
        level->Initialize();
        Rt().CreateObject("NPC Manager")->AddComponent<GlobalNPCManager>();
        // Ten frames for the new scene to settle before the test makes its first check.
        Run(0.2f);
    }
    void Relaunch() { Launch(_build); }
    engine::Runtime& Rt() { return *_rt; }

    // Builds the hero outside the level object, inactive until its components are complete, and
    // hands it to the game manager. It starts at kOutside, so no camp is touched during Launch.
    Player* MakeHero(GameManager& gm) {
        engine::GameObject* hero = Rt().CreateObject("Hero");
        hero->SetActive(false);
        hero->SetLayer(kPlayerLayer);
        hero->GetTransform().SetPosition(kOutside);
        hero->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        hero->AddComponent<HealthController>()->maxHealth = 1000;
        auto* p = hero->AddComponent<Player>();
        hero->AddComponent<PlayerMovement>();
        hero->AddComponent<PlayerWeaponsAttackManager>();
        // A child of the hero, so it moves along when Walk places the hero. Its small trigger,
        // radius 0.1, sits at the hero's position and can tell neighbouring hex tiles apart.
        engine::GameObject* detector = Rt().CreateObject("Hex Detector", &hero->GetTransform());
        auto* feet = detector->AddComponent<engine::SphereCollider>();
        feet->isTrigger = true;
        feet->radius = 0.1f;
        detector->AddComponent<PlayerHexDetector>()->spendArea =
            Rt().CreateObject("Hex Spend Area")->AddComponent<SpendArea>();
        hero->SetActive(true);
        gm.Player = p;
        return p;
    }

    // A camp at kCampCentre with `count` raiders round it and a chest hidden
    // until it is cleared; inactive until the level loads.
    AttackerNPCInitializeArea* MakeCamp(int count, const std::string& saveID, bool isRespawning) {
        engine::GameObject* object = Rt().CreateObject("Camp", &levelObject->GetTransform());
        object->GetTransform().SetPosition(kCampCentre);
        auto* sphere = object->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = kCampRadius;
        // Raiders stand two units apart on the camp's north side: with a count of 3 their local x
        // is -2, 0 and 2, which is world x 8, 10 and 12 at z = 2.
        for (int i = 0; i < count; ++i)
            enemies.push_back(MakeEnemy(object->GetTransform(), Vector3(-2.0f + 2.0f * i, 0, 2)));
        // The chest hangs under the level, not the camp, so its visibility depends on the camp's
        // list of hidden objects and not on the camp object being active.
        chest = Rt().CreateObject("Reward Chest", &levelObject->GetTransform());
        chest->GetTransform().SetPosition(kCampCentre + Vector3(0, 0, -2));
        timerGroup = Rt().CreateObject("Timer", &object->GetTransform());
        auto* area = object->AddComponent<AttackerNPCInitializeArea>();
        area->sphereCollider = sphere;
        area->saveID = saveID;
        area->isRespawnsTheEnemies = isRespawning;
        area->hideTheseObjectsWhileEnemiesAlive.emplace_back(chest);
        area->timerGroup = timerGroup;
        area->timerText = timerGroup->AddComponent<engine::Text>();
        camp = area;
        return area;
    }

    // Creates one raider under the given parent at a local position and wires its agent and data
    // by hand. It does not add the raider to the enemies list; MakeCamp does that.
    Enemy* MakeEnemy(engine::Transform& parent, const Vector3& local) {
        engine::GameObject* go = Rt().CreateObject("Raider", &parent);
        go->SetLayer(kEnemyLayer);
        go->GetTransform().SetLocalPosition(local);
        auto* collider = go->AddComponent<engine::SphereCollider>();
        collider->radius = 0.4f;
        collider->center = Vector3(0, 0.5f, 0);
        go->AddComponent<HealthController>();
        auto* navAgent = go->AddComponent<engine::NavMeshAgent>();
        navAgent->speed = 4;
        navAgent->radius = 0.4f;
        auto* enemy = go->AddComponent<Enemy>();
        enemy->agent = navAgent;
        enemy->enemyData = &data;
        // A mask, not an index: bit 7, value 128, selects the player's layer alone.
        enemy->targetLayer = 1u << kPlayerLayer;
        // Wandering is off so that an idle guard stays where it was placed and distances in the
        // tests hold.
        enemy->walkAroundRandomlyIfThereIsNoAnyTarget = false;
        Rt().CreateObject("Model", &go->GetTransform())->AddComponent<NPCAnimationEventHandler>();
        return enemy;
    }

    // Ground hexes (x, 0): under the camp's west half, its east half, and
    // east of its sphere.
    void MakeHexes() {
        // Call this before MakeCamp when the camp is to own a hex, as the tests take it from the
        // hexes list.
        auto* map = Rt().CreateObject("Map", &levelObject->GetTransform())->AddComponent<HexMap>();
        for (int x = 0; x < 3; ++x) {
            engine::GameObject* tile = Rt().CreateObject("Tile", &map->GetTransform());
            // Centres at x = 6, 12 and 18 with a width of 5.5 give spans of 3.25 to 8.75, 9.25 to
            // 14.75 and 15.25 to 20.75. The camp's sphere covers x from 5 to 15, so the third tile
            // lies wholly outside it. The tops are level with the ground at y = 0.
            tile->GetTransform().SetPosition(Vector3(6.0f + 6.0f * x, -0.5f, 0));
            tile->AddComponent<engine::BoxCollider>()->size = Vector3(5.5f, 1, 5.5f);
            auto* hex = tile->AddComponent<Hex>();
            hex->isUnlockedAsDefault = true;
            hex->Init(*map, HexCoordinate{x, 0});
            hexes.push_back(hex);
        }
    }

    // Teleports the hero; nothing between the two points is crossed. The physics sync hands the
    // new position to the colliders, and the five frames after it give trigger entries and exits
    // time to take effect.
    void Walk(const Vector3& to) {
        player->GetTransform().SetPosition(to);
        engine::Physics::SyncTransforms();
        Run(0.1f);
    }
    // Steps whole frames, rounded to the nearest: 0.1 s gives 5. Without the added 0.5, a quotient
    // just under a whole number would be cut down and lose a frame.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) Rt().Frame(kFrame);
    }
    // Skips the dead, so it can finish off a camp that has already lost some guards without
    // killing one twice.
    void KillAll() {
        for (Enemy* enemy : enemies)
            if (enemy->IsAlive()) enemy->KillForcefully();
    }
    bool IsInAttackMode() const { return player->IsInAttackMode(); }
    // Returns -1 for a key that was never written, which keeps "not saved" apart from a stored 0
    // or 1.
    static int Stored(const std::string& key) {
        return engine::Preferences::Current().GetInt(key, -1);
    }

    EnemyData data;
    engine::GameObject* levelObject = nullptr;
    LevelController* level = nullptr;
    Player* player = nullptr;
    AttackerNPCInitializeArea* camp = nullptr;
    std::vector<Enemy*> enemies;
    std::vector<Hex*> hexes;
    engine::GameObject* chest = nullptr;
    engine::GameObject* timerGroup = nullptr;

private:
    // Declared before _rt, so even by plain member destruction the folder outlasts the runtime
    // using the file in it.
    testsupport::ScratchFolder _dir{"tidehold-camp"};
    std::unique_ptr<engine::Runtime> _rt;
    Build _build;
};

// --- Waking --------------------------------------------------------------

TEST_F(EnemyCampTest, GuardsStandIdleUntilThePlayerWalksInThenAllAttackAtOnce) {
    Launch([](EnemyCampTest& t) { t.MakeCamp(3, "", false); });
    EXPECT_FALSE(chest->IsActiveSelf()) << "hidden while the enemies live";
    EXPECT_FALSE(timerGroup->IsActiveSelf());
    ASSERT_EQ(camp->Enemies().size(), 3u);
    for (Enemy* enemy : enemies) EXPECT_EQ(enemy->InitializeArea(), camp);
    // At 4.5 from the centre the hero is just inside the radius of 5, and 2.5 from the nearest
    // starting position of a raider, which is outside the attack range of 1.5.
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    EXPECT_TRUE(camp->IsActivated());
    EXPECT_EQ(player->LastEnteredAttackerArea.Get(), camp);
    EXPECT_TRUE(IsInAttackMode());
    for (Enemy* enemy : enemies) {
        EXPECT_TRUE(enemy->IsReady());
        EXPECT_EQ(enemy->CurrentTarget(), player);
        EXPECT_FALSE(enemy->IsWaveMember());
    }
    // Leaving an active camp forgets it; walking back in remembers it again.
    Walk(kOutside);
    EXPECT_EQ(player->LastEnteredAttackerArea.Get(), nullptr);
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    EXPECT_EQ(player->LastEnteredAttackerArea.Get(), camp);
}

TEST_F(EnemyCampTest, AfterTheFirstDeathWalkingOutAndInArmsNoGuardAgain) {
    Launch([](EnemyCampTest& t) { t.MakeCamp(2, "", false); });
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    enemies[0]->KillForcefully();
    EXPECT_EQ(camp->DiedEnemyCount(), 1);
    Walk(kOutside);
    // The survivor was armed by the first entry, so it is disarmed by hand; otherwise the last
    // check could not tell a second arming from the first.
    enemies[1]->SetIsReady(false);
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    EXPECT_FALSE(enemies[1]->IsReady());
}

TEST_F(EnemyCampTest, ACampWithHexesWakesOnlyWhileThePlayerStandsOnOneOfThem) {
    Launch([](EnemyCampTest& t) {
        t.MakeHexes();
        t.MakeCamp(2, "", false)->hexes.emplace_back(t.hexes[0]);
    });
    // Inside the sphere, on the hex east of the camp's own.
    Walk(kCampCentre + Vector3(3, 0, 0));
    // World x is 13: on the second tile, yet 3 from the centre and so inside the sphere. This
    // shows that the sphere alone does not wake a camp that has hexes.
    ASSERT_EQ(AttackerNPCInitializeArea::PlayerGroundHex(*player), hexes[1]);
    Run(0.5f);
    EXPECT_FALSE(camp->IsActivated());
    EXPECT_FALSE(enemies[0]->IsReady());
    Walk(kCampCentre + Vector3(-3, 0, 0));
    ASSERT_EQ(AttackerNPCInitializeArea::PlayerGroundHex(*player), hexes[0]);
    EXPECT_TRUE(camp->IsActivated());
    EXPECT_TRUE(enemies[0]->IsReady());
}

TEST_F(EnemyCampTest, AGuardLetsAPlayerWhoLeftTheCampsHexesAndSphereGoUnlessHitJustNow) {
    // Both passes launch anew. The unhit guard has to give up within 1.2 s of the player's move;
    // the hit one is still chasing 0.5 s after the hit and has given up by 1.6 s after it.
    for (const bool isHitJustNow : {false, true}) {
        SCOPED_TRACE(isHitJustNow ? "hit just now" : "not hit lately");
        Launch([](EnemyCampTest& t) {
            t.MakeHexes();
            t.MakeCamp(1, "", false)->hexes.emplace_back(t.hexes[0]);
        });
        Walk(kCampCentre + Vector3(-3, 0, 0));
        ASSERT_TRUE(camp->IsActivated());
        Run(1.5f);
        Enemy* guard = enemies[0];
        // Off the camp's hex, out of its sphere, still well in detection range.
        Walk(kCampCentre + Vector3(8, 0, 0));
        ASSERT_EQ(AttackerNPCInitializeArea::PlayerGroundHex(*player), hexes[2]);
        if (isHitJustNow) {
            guard->GetHit(1, nullptr);
            Run(0.5f);
            EXPECT_EQ(guard->CurrentTarget(), player) << "the hit keeps it on the chase";
            EXPECT_EQ(guard->CurrentStatus, NPCStatus::Moving);
        }
        Run(1.1f);
        EXPECT_EQ(guard->CurrentTarget(), nullptr);
        EXPECT_EQ(guard->CurrentStatus, NPCStatus::Waiting);
    }
}

TEST_F(EnemyCampTest, AGuardOfACampWithoutHexesTakesUpThePlayerAgainWithinItsRange) {
    Launch([](EnemyCampTest& t) { t.MakeCamp(1, "", false); });
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    ASSERT_TRUE(camp->IsActivated());
    Enemy* guard = enemies[0];
    Walk(kOutside);  // beyond the give-up range
    Run(1.5f);
    ASSERT_EQ(guard->CurrentTarget(), nullptr);
    // Back within its detection range, still outside the camp.
    Walk(Vector3(-2, 0, 0));
    Run(0.5f);
    EXPECT_EQ(guard->CurrentTarget(), player);
}

// --- Clearance -----------------------------------------------------------

TEST_F(EnemyCampTest, TheLastDeathClearsTheCampAndPopsUpWhatItHid) {
    Launch([](EnemyCampTest& t) { t.MakeCamp(2, "Camp A", false); });
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    enemies[0]->KillForcefully();
    EXPECT_FALSE(chest->IsActiveSelf());
    // The key is the save id followed directly by "IsCompleted". After one of two deaths nothing
    // has been written yet.
    EXPECT_EQ(Stored("Camp AIsCompleted"), -1);
    enemies[1]->KillForcefully();
    EXPECT_FALSE(camp->IsActivated());
    EXPECT_EQ(Stored("Camp AIsCompleted"), 1);
    // No frame runs between the last kill and these checks, so clearing, saving and showing the
    // chest happen within that kill. Only the chest's growth to full scale takes time, done within
    // 1.1 s.
    ASSERT_TRUE(chest->IsActiveSelf());
    EXPECT_LT(chest->GetTransform().LocalScale().x, 0.01f) << "grows from nothing";
    Run(1.1f);
    EXPECT_NEAR(chest->GetTransform().LocalScale().x, 1, 1e-3f);
}

TEST_F(EnemyCampTest, ClearingTheCampWhileStandingInItForgetsItAndPutsTheWeaponAway) {
    Launch([](EnemyCampTest& t) { t.MakeCamp(2, "", false); });
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    ASSERT_EQ(player->LastEnteredAttackerArea.Get(), camp);
    KillAll();
    // The player has not moved, so no trigger exit can have cleared this; the last death itself
    // does.
    EXPECT_EQ(player->LastEnteredAttackerArea.Get(), nullptr);
    // Still standing inside: the idle rule puts the weapon away.
    Run(PlayerWeaponsAttackManager::kIdleSecondsToPutAway + 0.5f);
    EXPECT_FALSE(IsInAttackMode());
}

// One row of the relaunch test: how the camp is set up, and whether it is expected to stand again
// after the restart.
struct ClearanceCase {
    const char* name;
    const char* saveID;
    bool isRespawning;
    bool isBackAfterRelaunch;
};

class EnemyCampClearanceTest : public EnemyCampTest,
                               public ::testing::WithParamInterface<ClearanceCase> {};

TEST_P(EnemyCampClearanceTest, ARelaunchKeepsOnlyASavedClearance) {
    const ClearanceCase c = GetParam();
    // The case is captured by copy because the fixture keeps this builder and runs it a second
    // time in Relaunch.
    Launch([c](EnemyCampTest& t) { t.MakeCamp(2, c.saveID, c.isRespawning); });
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    KillAll();
    Run(0.5f);
    Relaunch();
    // The scene is searched instead of using camp and enemies: the builder fills those again on
    // relaunch, but in the saved case the objects they name are expected to be gone by the end of
    // Launch.
    const auto camps = Rt().FindObjectsOfType<AttackerNPCInitializeArea>(true);
    const auto raiders = Rt().FindObjectsOfType<Enemy>(true);
    if (c.isBackAfterRelaunch) {
        ASSERT_EQ(camps.size(), 1u);
        ASSERT_EQ(raiders.size(), 2u);
        for (Enemy* enemy : raiders) EXPECT_TRUE(enemy->IsAlive());
        EXPECT_FALSE(chest->IsActiveSelf());
    } else {
        EXPECT_TRUE(camps.empty());
        EXPECT_TRUE(raiders.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EnemyCampClearanceTest,
                         ::testing::Values(ClearanceCase{"saved", "Camp A", false, false},
                                           ClearanceCase{"without a save id", "", false, true},
                                           ClearanceCase{"respawning with a save id", "Camp A",
                                                         true, true}),
                         [](const ::testing::TestParamInfo<ClearanceCase>& info) {
                             // Test names may not contain spaces, so "without a save id" becomes
                             // "without_a_save_id".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ') ch = '_';
                             return name;
                         });

TEST_F(EnemyCampTest, ARespawningCampCountsDownThirtySecondsAfterOneAndRevivesItsGuardsIdle) {
    Launch([](EnemyCampTest& t) { t.MakeCamp(2, "Camp R", true); });
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    KillAll();
    EXPECT_TRUE(camp->IsInRespawnSequence());
    EXPECT_EQ(Stored("Camp RIsCompleted"), -1) << "a respawning camp saves no clearance";
    // The respawn clock starts with the last kill, and this walk already uses 0.1 s of it. The
    // runs below bring it to 1.0, 1.2, 16.2, 30.8 and 31.4 s.
    Walk(kOutside);
    Run(0.9f);
    EXPECT_FALSE(timerGroup->IsActiveSelf()) << "shown after a second";
    Run(0.2f);
    ASSERT_TRUE(timerGroup->IsActiveSelf());
    // At 1.2 s the thirty seconds have been running for about 0.2 s; the 29.8 left are rounded to
    // 30.
    EXPECT_EQ(camp->timerText->text, "00:30");
    Run(15);
    EXPECT_EQ(camp->timerText->text, "00:15");
    for (Enemy* enemy : enemies) EXPECT_FALSE(enemy->IsAlive());
    // Reaches 30.8 s, just short of the one second of delay plus thirty of countdown; the next 0.6
    // s crosses 31.
    Run(14.6f);
    for (Enemy* enemy : enemies) EXPECT_FALSE(enemy->IsAlive()) << "not before 31 s";
    Run(0.6f);
    EXPECT_FALSE(camp->IsInRespawnSequence());
    EXPECT_FALSE(timerGroup->IsActiveSelf());
    EXPECT_EQ(camp->DiedEnemyCount(), 0);
    for (Enemy* enemy : enemies) {
        EXPECT_TRUE(enemy->IsAlive());
        EXPECT_FALSE(enemy->IsReady()) << "idle until the player comes back";
    }
    // The camp wakes and clears again.
    Walk(kCampCentre + Vector3(0, 0, 4.5f));
    EXPECT_TRUE(camp->IsActivated());
    KillAll();
    EXPECT_TRUE(camp->IsInRespawnSequence());
}

// Needs no runtime, as CountdownText is called without a camp. The 59.6 case shows that rounding
// comes before the split into minutes and seconds, giving 01:00 and not 00:60; a negative time
// reads as zero.
TEST(EnemyCampCountdown, ReadsMinutesAndSecondsRoundedToWholeSeconds) {
    const std::vector<std::pair<float, const char*>> cases = {
        {30, "00:30"},    {29.6f, "00:30"}, {29.4f, "00:29"}, {90.2f, "01:30"},
        {59.6f, "01:00"}, {0, "00:00"},     {-1, "00:00"},    {600, "10:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(AttackerNPCInitializeArea::CountdownText(seconds), text) << seconds;
}

// --- The banner ----------------------------------------------------------

class EnemyBannerTest : public EnemyCampTest {
public:
    // Builds a banner with its captives, one rescue point for each, a scenery object to be
    // revealed and a flag to be destroyed. Captives and rescue points share one parent, which the
    // banner is given to find them by.
    void MakeBanner(int captives) {
        engine::GameObject* object = Rt().CreateObject("Banner", &levelObject->GetTransform());
        object->GetTransform().SetPosition(Vector3(-5, 0, 10));
        auto* trigger = object->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 1;
        banner = object->AddComponent<EnemyBannerInteractable>();
        engine::GameObject* held = Rt().CreateObject("Captives", &object->GetTransform());
        banner->trappedVillagersParent = &held->GetTransform();
        scenery = Rt().CreateObject("Freed Camp", &levelObject->GetTransform());
        banner->effectedObjects.emplace_back(&scenery->GetTransform());
        flag = Rt().CreateObject("Flag Pole", &levelObject->GetTransform());
        banner->destroyTheseObjectsAfterInteract.emplace_back(flag);
        // Launch resets the base fixture's lists but does not know this one, so it is cleared here
        // before a relaunch fills it again.
        captiveVillagers.clear();
        for (int i = 0; i < captives; ++i) {
            engine::GameObject* v =
                Rt().CreateObject("Captive " + std::to_string(i), &held->GetTransform());
            v->GetTransform().SetPosition(Vector3(-6.0f + i, 0, 12));
            v->AddComponent<HealthController>()->maxHealth = 10;
            auto* navAgent = v->AddComponent<engine::NavMeshAgent>();
            engine::GameObject* model = Rt().CreateObject("Model", &v->GetTransform());
            // All captives share the fixture's one controller, which also stays the same across
            // relaunches.
            model->AddComponent<engine::Animator>()->controller = _villagerController.get();
            model->AddComponent<AnimatorHandler>();
            auto* villager = v->AddComponent<Villager>();
            villager->agent = navAgent;
            captiveVillagers.push_back(villager);
            engine::GameObject* point =
                Rt().CreateObject("Rescue " + std::to_string(i), &held->GetTransform());
            point->AddComponent<engine::SphereCollider>()->isTrigger = true;
            point->AddComponent<InjuredVillagerInteractable>()->villager = villager;
        }
    }

    // Reads the villagers of the latest launch, as MakeBanner replaces the list each time it runs.
    int InjuredCount() const {
        int n = 0;
        for (Villager* v : captiveVillagers) n += v->IsInjured() ? 1 : 0;
        return n;
    }

    EnemyBannerInteractable* banner = nullptr;
    engine::GameObject* scenery = nullptr;
    engine::GameObject* flag = nullptr;
    std::vector<Villager*> captiveVillagers;

private:
    std::unique_ptr<engine::AnimatorControllerData> _villagerController = VillagerController();
};

TEST_F(EnemyBannerTest, HoldsItsCaptivesBesideItWithTheirRescuePointsShut) {
    // Launch passes the fixture itself as an EnemyCampTest reference, so the cast back to the
    // derived fixture is valid here.
    Launch([](EnemyCampTest& t) { static_cast<EnemyBannerTest&>(t).MakeBanner(3); });
    EXPECT_EQ(banner->Id(), "0_EnemyBanner0");
    ASSERT_TRUE(banner->IsInitialized());
    ASSERT_EQ(banner->VillagerInteractables().size(), 3u);
    EXPECT_EQ(InjuredCount(), 3);
    EXPECT_FALSE(scenery->IsActiveSelf());
    for (const auto& point : banner->VillagerInteractables()) {
        // The points were created below the banner and now sit beside it, so switching off the
        // banner object when it is torn down does not switch them off too.
        EXPECT_EQ(point->GetTransform().Parent(), banner->GetTransform().Parent());
        EXPECT_FALSE(point->GetComponent<engine::Collider>()->IsEnabled());
    }
}

TEST_F(EnemyBannerTest, TearingItDownFreesEveryCaptiveAtOnceAndOnlyOnceAlsoAfterARelaunch) {
    Launch([](EnemyCampTest& t) { static_cast<EnemyBannerTest&>(t).MakeBanner(3); });
    ASSERT_EQ(InjuredCount(), 3);
    // A raw pointer could not be tested after the flag's destruction; the engine reference reads
    // as null then.
    const engine::Ref<engine::GameObject> flagRef(flag);
    banner->Open(true);
    EXPECT_EQ(InjuredCount(), 0) << "all healed in the same frame";
    EXPECT_FALSE(banner->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(scenery->IsActiveSelf());
    Run(0.1f);
    EXPECT_EQ(flagRef.Get(), nullptr) << "destroyed with the banner";
    // Empties the log so that the message searched for below can only come from the second Open.
    engine::Log::ClearCapture();
    banner->Open(true);
    const auto lines = engine::Log::Captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const engine::LogEntry& e) {
        return e.text.find("already open") != std::string::npos;
    }));

    // The builder points banner, scenery and the captives at new objects, so everything checked
    // from here on comes from the saved data and not from the earlier session.
    Relaunch();
    EXPECT_TRUE(banner->IsInteracted());
    EXPECT_FALSE(banner->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(scenery->IsActiveSelf());
    EXPECT_EQ(InjuredCount(), 0) << "the freed stay free";
    for (const auto& point : banner->VillagerInteractables()) EXPECT_TRUE(point->IsInteracted());
}

// --- The shipped camp and banner ------------------------------------------------

class ShippedCampTest : public EnemyCampTest {
public:
    // Instantiates a prefab under the level object. Called from a builder, it adds to a level that
    // is still inactive, so the prefab comes up with the rest. A missing prefab fails the test and
    // skips the instantiation.
    void Place(const std::string& path, const Vector3& at) {
        engine::GameObject* prefab = engine::PrefabLibrary::Load(path);
        ASSERT_NE(prefab, nullptr) << path;
        Rt().Instantiate(*prefab, at, engine::IdentityRotation(), &levelObject->GetTransform());
    }
    // Counts errors captured since Launch last cleared the log, so loading and building the level
    // are included.
    static int ErrorCount() {
        int n = 0;
        for (const auto& e : engine::Log::Captured()) n += e.level == engine::LogLevel::Error;
        return n;
    }

private:
    // Created with the fixture, so it is in place before a builder loads a prefab by path, and it
    // lasts until after TearDown.
    testsupport::ShippedContentRoot _contentRoot;
};

TEST_F(ShippedCampTest, TheCampPrefabWakesItsThreeRaidersAndTheBannerFreesItsTwoCaptives) {
    Launch([](EnemyCampTest& t) {
        auto& self = static_cast<ShippedCampTest&>(t);
        self.Place("prefabs/Enemy Camp", kCampCentre);
        self.Place("prefabs/Enemy Banner", Vector3(-8, 0, 8));
    });
    Run(0.2f);
    // Launch left camp null and Place does not set it, so the camp has to be looked up in the
    // scene.
    camp = Rt().FindObjectOfType<AttackerNPCInitializeArea>();
    ASSERT_NE(camp, nullptr);
    ASSERT_EQ(camp->Enemies().size(), 3u);
    EXPECT_FLOAT_EQ(camp->MaxRadius(), 6);
    for (const auto& enemy : camp->Enemies()) EXPECT_FALSE(enemy->IsReady());
    // Five from the centre is inside this prefab's radius of 6, though it would be on the very
    // edge of the camps MakeCamp builds.
    Walk(kCampCentre + Vector3(0, 0, 5));
    EXPECT_TRUE(camp->IsActivated());
    for (const auto& enemy : camp->Enemies()) EXPECT_TRUE(enemy->IsReady());

    auto* banner = Rt().FindObjectOfType<EnemyBannerInteractable>();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->VillagerInteractables().size(), 2u);
    for (const auto& point : banner->VillagerInteractables())
        EXPECT_TRUE(point->GetVillager()->IsInjured());
    banner->Open(true);
    for (const auto& point : banner->VillagerInteractables())
        EXPECT_FALSE(point->GetVillager()->IsInjured());
    // Checked last, so it covers loading, waking the camp and freeing the captives together.
    EXPECT_EQ(ErrorCount(), 0);
}

}  // namespace
