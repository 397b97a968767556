/*
 * Checks a tower's radius, attack speed, targets, clearing and level-up show on a tower assembled
 * in code, so the expected figures follow from a few numbers set here. SetUp makes the managers
 * once; Launch stores a level, builds level and tower, initialises them and hands the attack
 * manager its sword. Relaunch destroys that level and calls Launch again with what the store
 * holds, which shows whether a change was saved. Both replace the fixture's pointers, so a pointer
 * to the tower or its scenery taken before a relaunch must not be used after it. Time passes only
 * through Frame calls.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/world/camera/VirtualCamera.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/building/TowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Character.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/equipment/SwordWeapon.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/player/Player.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 50;
constexpr int kPlayerLayer = 7;
constexpr int kEnemyLayer = 8;
constexpr int kNpcLayer = 11;
// One bit per layer, for example layer 8 gives 256. The unsigned 1 keeps a shift by 31 well
// defined.
constexpr std::uint32_t Mask(int layer) {
    return std::uint32_t{1} << layer;
}
// The tower is the one building of level 0, so it gets number 0 and this key holds its level.
const char* kTowerLevelKey = "0_Building0_BuildingLevel";

// A tower built in code inside a level: radius 4, 10, 16 by level, attack
// speed ×1, ×1, ×1.5 by level, a ground marker, a blade its attack manager
// strikes with (no animation) and, on request, scenery around it. The level's
// building attack-speed multiplier is 1.25. A relaunch destroys the level and
// builds it again on the same store.
class TowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ClearCapture();
        // The index is the building level: level 1 has radius 10 and attack speed factor 1.
        radius.valuesByLevel = {4, 10, 16};
        speed.valuesByLevel = {1, 1, 1.5f};
        gm = rt.CreateObject("Game Manager")->AddComponent<GameManager>();
        levels = rt.CreateObject("Level Manager")->AddComponent<LevelManager>();
        gm->levelManager = levels;
        rt.Frame(kFrame);
    }

    // Order matters: the level is stored before Initialize reads it, and the tower's data, groups
    // and scenery are wired before Initialize starts them. The sword is handed over after a first
    // frame, and one more frame follows, so a test begins with an armed tower.
    TowerBuilding* Launch(int savedLevel, const std::vector<Vector3>& scenery = {},
                          bool isSceneryDamageable = false) {
        engine::Preferences::Current().SetInt(kTowerLevelKey, savedLevel);
        levelObject = rt.CreateObject("Level 0");
        // Inactive while it is put together, so no component starts half wired.
        levelObject->SetActive(false);
        level = levelObject->AddComponent<LevelController>();
        levels->currentLevel = level;
        level->SetBuildingsStatMultiplierForAttackSpeed(1.25f);

        engine::GameObject* object = rt.CreateObject("Tower", &levelObject->GetTransform());
        // The tower shares the villagers' layer, which its target mask below leaves out, so its
        // own collider is not a target either.
        object->SetLayer(kNpcLayer);
        object->AddComponent<engine::SphereCollider>();
        object->AddComponent<HealthController>()->maxHealth = 300;
        auto* body = object->AddComponent<Character>();
        body->targetLayer = Mask(kEnemyLayer);
        body->damagePower = 10;
        manager = object->AddComponent<BuildingWeaponAttackManager>();
        // With the level's 1.25 this makes 0.8 × 1.25 = 1.0 before the tower's own factor.
        manager->attackSpeed = 0.8f;
        tower = object->AddComponent<TowerBuilding>();
        tower->damageable = body;
        tower->radiusData = &radius;
        tower->attackSpeedData = &speed;
        // One group for each of the levels 0, 1 and 2, matching the three entries of the radius
        // and speed lists.
        for (int k = 0; k < 3; ++k) {
            BuildingLevelGroup group;
            group.parent = rt.CreateObject("Level " + std::to_string(k), &object->GetTransform());
            tower->levelGroups.push_back(group);
        }
        engine::GameObject* marker = rt.CreateObject("Radius Marker", &object->GetTransform());
        tower->radiusDisplayTransform = &marker->GetTransform();
        engine::GameObject* blade = rt.CreateObject("Blade", &object->GetTransform());
        blade->AddComponent<engine::SphereCollider>()->isTrigger = true;
        sword = blade->AddComponent<SwordWeapon>();
        // A relaunch comes through here again; without this, Standing would still report the
        // scenery of the destroyed level.
        around.clear();
        for (size_t i = 0; i < scenery.size(); ++i) {
            engine::GameObject* thing =
                rt.CreateObject("Scenery " + std::to_string(i), &levelObject->GetTransform());
            thing->GetTransform().SetPosition(scenery[i]);
            if (isSceneryDamageable) {
                thing->AddComponent<HealthController>()->maxHealth = 10;
                thing->AddComponent<Damageable>();
            }
            // Listed twice: the tower clears from its own list, and the fixture's list keeps the
            // original indexes for the checks.
            tower->aroundObjects.emplace_back(thing);
            around.push_back(thing);
        }
        level->Initialize();
        rt.Frame(kFrame);
        manager->SetWeapon(sword);
        rt.Frame(kFrame);
        return tower;
    }

    // Reads the level from the store and not from the tower, so a level-up that was not saved
    // shows up as the old level. The old level is destroyed at once, before the new one takes the
    // same building id. Scenery is not built again.
    TowerBuilding* Relaunch() {
        const int saved = engine::Preferences::Current().GetInt(kTowerLevelKey, -1);
        rt.DestroyImmediate(levelObject);
        return Launch(saved);
    }

    // Inactive until layer, position, collider and health are set, so the detection cannot meet a
    // half-built figure. Full health is 100, the value the tests compare with.
    Character* Fighter(const std::string& name, const Vector3& position, int layer) {
        engine::GameObject* go = rt.CreateObject(name);
        go->SetActive(false);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(position);
        // A small body: the detection finds a collider that reaches into its radius.
        go->AddComponent<engine::SphereCollider>()->radius = 0.1f;
        go->AddComponent<HealthController>()->maxHealth = 100;
        auto* character = go->AddComponent<Character>();
        go->SetActive(true);
        return character;
    }

    // Rounds to whole frames: 0.2 s is 10 frames, 0.7 s is 35.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    // Each existing object of the scenery list, by index.
    std::vector<bool> Standing() {
        std::vector<bool> out;
        // Tells whether the object still exists, not whether it is alive: scenery that was killed
        // but not destroyed counts as standing.
        for (const auto& thing : around) out.push_back(thing.Get() != nullptr);
        return out;
    }

    // The tower holds plain pointers to these two. They are declared before the runtime and so
    // destroyed after it, which keeps the pointers valid while the scene is torn down.
    IncrementalFloatData radius;
    IncrementalFloatData speed;
    engine::Runtime rt;
    GameManager* gm = nullptr;
    LevelManager* levels = nullptr;
    engine::GameObject* levelObject = nullptr;
    LevelController* level = nullptr;
    TowerBuilding* tower = nullptr;
    BuildingWeaponAttackManager* manager = nullptr;
    SwordWeapon* sword = nullptr;
    // Refs and not raw pointers, because they read as null once their object is destroyed.
    std::vector<engine::Ref<engine::GameObject>> around;
};

// --- Radius and attack speed by level --------------------------------------

struct LevelCase {
    int level;
    float radius;
    bool isMarkerShown;
    // Compared with the attack manager's enabled state: an unbuilt tower has its manager switched
    // off.
    bool isAttacking;
    float attackSpeed;  // 0.8 base × 1.25 for the level × the tower's own
};

class TowerLevelTest : public TowerTest, public ::testing::WithParamInterface<LevelCase> {};

// Detection reaches half the radius, so levels 0, 1 and 2 give 2, 5 and 8 units. The marker's
// scale is checked where it is shown: x and z take the radius itself, while y stays 1 to keep it
// flat.
TEST_P(TowerLevelTest, RadiusMarkerDetectionAndAttackSpeedFollowTheSavedLevel) {
    const LevelCase& c = GetParam();
    Launch(c.level);
    EXPECT_EQ(tower->Level(), c.level);
    EXPECT_FLOAT_EQ(tower->Radius(), c.radius);
    EXPECT_FLOAT_EQ(manager->DetectRadius(), c.radius * 0.5f);
    EXPECT_EQ(tower->radiusDisplayTransform->GetGameObject().IsActiveSelf(), c.isMarkerShown);
    if (c.isMarkerShown) {
        EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().x, c.radius);
        EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().y, 1);
        EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().z, c.radius);
    }
    EXPECT_EQ(manager->IsEnabled(), c.isAttacking);
    EXPECT_FLOAT_EQ(manager->AttackSpeed(), c.attackSpeed);
}

// Level 0 is the unbuilt tower: it has a radius, but no marker and no attack. Level 2 attacks at
// 0.8 × 1.25 × 1.5 = 1.5.
INSTANTIATE_TEST_SUITE_P(Levels, TowerLevelTest,
                         ::testing::Values(LevelCase{0, 4, false, false, 1.0f},
                                           LevelCase{1, 10, true, true, 1.0f},
                                           LevelCase{2, 16, true, true, 1.5f}));

TEST_F(TowerTest, ALiveLevelUpRaisesRadiusAndAttackSpeedAndARelaunchKeepsThem) {
    Launch(1);
    tower->LevelUpped(true);
    // No frame has run since the level-up: detection and attack speed change within the call,
    // whatever the presentation does later. 16 × 0.5 is 8.
    EXPECT_FLOAT_EQ(manager->DetectRadius(), 8);
    EXPECT_FLOAT_EQ(manager->AttackSpeed(), 0.8f * 1.25f * 1.5f);
    Relaunch();
    EXPECT_EQ(tower->Level(), 2);
    EXPECT_FLOAT_EQ(manager->DetectRadius(), 8);
    EXPECT_FLOAT_EQ(manager->AttackSpeed(), 0.8f * 1.25f * 1.5f);
    EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().x, 16);
    // The level's multiplier changes later: the tower's own share stays.
    level->SetBuildingsStatMultiplierForAttackSpeed(2);
    // 0.8 × 2 × 1.5 = 2.4. The level's factor is replaced and not multiplied onto the earlier
    // 1.25.
    EXPECT_FLOAT_EQ(manager->AttackSpeed(), 0.8f * 2 * 1.5f);
}

// --- Targets ----------------------------------------------------------------

TEST_F(TowerTest, ATowerAttacksOnlyInsideHalfItsRadius) {
    Launch(1);  // radius 10: it defends 5 units
    // The body's radius is 0.1, so its nearest point is 5.1 units away, just outside the 5
    // defended.
    Character* outside = Fighter("Raider Far", {0, 0, 5.2f}, kEnemyLayer);
    Run(1);
    EXPECT_EQ(manager->LastTarget(), nullptr);
    EXPECT_FLOAT_EQ(outside->CurrentHealth(), 100);
    Character* inside = Fighter("Raider Near", {4.8f, 0, 0}, kEnemyLayer);
    // Ten frames suffice to find the target and strike it. The raider farther out is still there,
    // which shows that it is passed over and not merely waiting its turn.
    Run(0.2f);
    EXPECT_EQ(manager->LastTarget(), inside);
    EXPECT_LT(inside->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(outside->CurrentHealth(), 100);
}

TEST_F(TowerTest, AnUnbuiltTowerDoesNotAttack) {
    // At radius 4 the detection would reach 2 units, so the raider at 1 unit is in range and is
    // spared because the tower is unbuilt.
    Launch(0);
    Character* raider = Fighter("Raider", {0, 0, 1}, kEnemyLayer);
    Run(2);
    EXPECT_FLOAT_EQ(raider->CurrentHealth(), 100);
    EXPECT_EQ(manager->LastTarget(), nullptr);
    // Built, it defends at once.
    tower->LevelUpped(true);
    Run(0.2f);
    EXPECT_LT(raider->CurrentHealth(), 100);
}

TEST_F(TowerTest, ATowerAttacksEnemiesAndNeverVillagersOrThePlayer) {
    // Radius 16 defends 8 units. The villager and the hero stand at 1 unit, nearer than the raider
    // at 6, so a choice by distance alone would hit them first.
    Launch(2);
    Character* villager = Fighter("Villager", {0, 0, 1}, kNpcLayer);
    Character* hero = Fighter("Hero", {1, 0, 0}, kPlayerLayer);
    Character* raider = Fighter("Raider", {0, 0, 6}, kEnemyLayer);
    Run(3);
    EXPECT_FLOAT_EQ(villager->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100);
    EXPECT_LT(raider->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(tower->GetDamageable()->CurrentHealth(), 300) << "nor itself";
}

// --- Clearing ---------------------------------------------------------------

TEST_F(TowerTest, LoadingClearsSceneryCloserThanOnePointTwoTimesHalfTheRadiusAtOnce) {
    // Radius 10: the reach is 6 units, measured along the ground only.
    Launch(1, {{5.9f, 0, 0}, {0, 40, 5.9f}, {6.1f, 0, 0}, {4.3f, 0, 4.3f}, {4.2f, 0, -4.2f}}, true);
    EXPECT_EQ(Standing(), (std::vector<bool>{false, false, true, true, false}));
}

TEST_F(TowerTest, AnUnbuiltTowerClearsNothing) {
    // One unit away is within the 4 × 0.5 × 1.2 = 2.4 that level 0's radius would give, so the
    // level is what protects it.
    Launch(0, {{1, 0, 0}});
    Run(0.5f);
    EXPECT_EQ(Standing(), (std::vector<bool>{true}));
}

TEST_F(TowerTest, ALiveLevelUpKillsDamageableSceneryOnePerFrameAndDestroysTheRest) {
    // At 7 units the pieces lie between the reach of level 1, which is 6, and that of level 2, 16
    // × 0.5 × 1.2 = 9.6.
    Launch(1, {{7, 0, 0}, {0, 0, 7}, {-7, 0, 0}}, true);
    ASSERT_EQ(Standing(), (std::vector<bool>{true, true, true}));
    // Added after the launch, without health, as the fourth entry of both lists; it takes the
    // other branch and is destroyed.
    engine::GameObject* plain = rt.CreateObject("Fence", &levelObject->GetTransform());
    plain->GetTransform().SetPosition({0, 0, -7});
    tower->aroundObjects.emplace_back(plain);
    around.emplace_back(plain);
    engine::GameObject* shot = rt.CreateObject("Tower Shot");
    auto* camera = shot->AddComponent<engine::VirtualCamera>();
    shot->SetActive(false);
    // The index is the level reached, so the third entry is the shot for level 2.
    tower->upgradeCameras = {nullptr, nullptr, camera};
    tower->LevelUpped(true);
    // Needs the object to exist still: a killed piece keeps its object during the frames checked
    // here, unlike the fence.
    auto alive = [&](int i) { return around[i]->GetComponent<Damageable>()->IsAlive(); };
    // 0.75 s of delay, then one kill per frame.
    Run(0.8f);
    int killed = 0;
    for (int i = 0; i < 3; ++i) killed += !alive(i);
    EXPECT_GE(killed, 1);
    EXPECT_LT(killed, 3) << "one per frame, not all at once";
    Run(0.2f);
    EXPECT_FALSE(alive(0));
    EXPECT_FALSE(alive(1));
    EXPECT_FALSE(alive(2));
    EXPECT_EQ(around[3].Get(), nullptr) << "scenery without health is destroyed";
}

// --- Level-up presentation --------------------------------------------------

class TowerLevelUpTest : public TowerTest {
protected:
    // The base set-up has to run first, as it creates the game manager that the player is attached
    // to. The shot starts inactive, so its active state tells whether the tower switched it on.
    void SetUp() override {
        TowerTest::SetUp();
        engine::GameObject* hero = rt.CreateObject("Hero");
        hero->AddComponent<HealthController>();
        player = hero->AddComponent<Player>();
        gm->Player = player;
        engine::GameObject* shotObject = rt.CreateObject("Tower Shot");
        shot = shotObject->AddComponent<engine::VirtualCamera>();
        shotObject->SetActive(false);
    }

    Player* player = nullptr;
    engine::VirtualCamera* shot = nullptr;
};

TEST_F(TowerLevelUpTest, TheShotHoldsThePlayerWhileTheMarkerGrowsThenLetsGo) {
    Launch(1);
    tower->upgradeCameras = {nullptr, nullptr, shot};
    tower->LevelUpped(true);
    // Checked before a frame runs: the camera comes on and the player is held within the level-up
    // call.
    EXPECT_TRUE(shot->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(player->IsCanMove());
    Run(0.7f);
    EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().x, 10) << "not before 0.75 s";
    // 1.4 s in all: the marker has its full size, but camera and player are still held.
    Run(0.7f);
    EXPECT_NEAR(tower->radiusDisplayTransform->LocalScale().x, 16, 0.01f);
    EXPECT_NEAR(tower->radiusDisplayTransform->LocalScale().z, 16, 0.01f);
    EXPECT_TRUE(shot->GetGameObject().IsActiveSelf());
    EXPECT_FALSE(player->IsCanMove());
    // 1.9 s in all: the shot has ended and control is back.
    Run(0.5f);
    EXPECT_FALSE(shot->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(player->IsCanMove()) << "no camera brain: no blend to wait for";
    EXPECT_FALSE(tower->IsShowingLevelUp());
}

TEST_F(TowerLevelUpTest, WithoutAShotForTheLevelNothingPlaysAndTheMarkerKeepsItsSize) {
    Launch(1);
    // The list ends before index 2, so level 2 has no entry at all, which must be handled like an
    // empty one.
    tower->upgradeCameras = {nullptr, shot};  // a shot for level 1 only
    tower->LevelUpped(true);
    EXPECT_TRUE(player->IsCanMove());
    // Longer than the 1.9 s within which the show ends when there is a shot, so a late start would
    // be noticed.
    Run(2);
    EXPECT_FALSE(shot->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(tower->radiusDisplayTransform->LocalScale().x, 10);
    EXPECT_FLOAT_EQ(manager->DetectRadius(), 8) << "the defence grows anyway";
}

}  // namespace
