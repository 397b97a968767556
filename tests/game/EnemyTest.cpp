/*
 * Puts single enemies into a running engine with ground, nav mesh and physics, and checks what
 * they target, when they strike, how they die and come back, and how the area skill plays out. The
 * fixture builds the ground and the manager first; its helpers then place enemies and targets on
 * them. An enemy stays idle until Initialize is called, so tests either call its methods directly
 * or initialize it and step frames. No attack clip is set up, so the animation's hit event is sent
 * by hand. Enemies take their numbers from the shared data member, which has to be filled before
 * the enemy is made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/world/animation/AnimationEventReceiver.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/NavMeshSourceTag.h"
#include "engine/world/navigation/NavMeshSurface.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/Physics.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/render/ParticleSystem.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/damageables/Damageable.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyData.h"
#include "game/enemy_wave/RadialAreaIndicator.h"
#include "game/inventory/ItemData.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/npc/Villager.h"
#include "game/player/NPCAnimationEventHandler.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

using namespace game;
using engine::Vector3;

namespace {

// Frames here get this fixed step instead of real time, so results do not depend on the machine's
// speed; one second is about 50 frames.
constexpr float kFrame = 0.02f;
constexpr int kGroundLayer = 6;
constexpr int kPlayerLayer = 7;
constexpr int kEnemyLayer = 8;
constexpr int kBuildingLayer = 9;
constexpr int kNPCLayer = 11;
// Bits 7, 9 and 11, so 128 + 512 + 2048 = 2688. The enemy layer is left out, so enemies ignore
// each other unless a test adds bit 8.
constexpr std::uint32_t kTargetMask =
    (1u << kPlayerLayer) | (1u << kBuildingLayer) | (1u << kNPCLayer);

// Drops the height before measuring, so a small offset between the mesh and the ground does not
// count as having walked.
float Flat(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector3(a.x, 0, a.z), Vector3(b.x, 0, b.z));
}

// A flat 60 × 60 ground with its mesh, the NPC manager that steps every
// enemy, and helpers for enemies and plain damageable targets.
class EnemyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log capture is shared by the whole process. Lines left from an earlier test could
        // otherwise be counted by the test that expects exactly two errors.
        engine::Log::ClearCapture();
        engine::GameObject* ground = rt.CreateObject("Ground");
        ground->SetLayer(kGroundLayer);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // One unit thick and centred at -0.5, so the top face lies at y = 0, the height at which
        // enemies and targets are placed.
        box->size = Vector3(60, 1, 60);
        box->center = Vector3(0, -0.5f, 0);
        auto* tag = ground->AddComponent<engine::NavMeshSourceTag>();
        tag->shape = engine::NavSourceShape::BoxTop;
        // Same 60 × 60 extent as the collider, so what can be walked on is also solid: from -30 to
        // 30 on x and z. Positions in the tests have to stay inside that.
        tag->size = Vector3(60, 1, 60);
        auto* surface = rt.CreateObject("Level")->AddComponent<engine::NavMeshSurface>();
        // Needs the tagged ground to exist already, since that is the source of the mesh. A fatal
        // failure in SetUp makes gtest skip the test body, so no test runs without a mesh.
        ASSERT_TRUE(surface->BuildNavMesh());
        manager = rt.CreateObject("NPC Manager")->AddComponent<GlobalNPCManager>();
        // The distances in the tests are picked against these: seen within 15, struck within 1.5.
        // A strike takes 2, so a target of 100 drops to 98.
        data.DetectRange = 15;
        data.AttackRange = 1.5f;
        data.MaxHealth = 10;
        data.DamagePower = 2;
    }

    // The object stays inactive until its components and fields are set, so activation finds them
    // complete; enemyData matters most, because health and ranges come from it. Without the ring
    // and effect that withSkill adds, the enemy does not use its skill. The result is active but
    // not initialized, and the runtime owns it.
    Enemy* MakeEnemy(const Vector3& at, bool withSkill = false) {
        engine::GameObject* go = rt.CreateObject("Raider");
        go->SetActive(false);
        go->SetLayer(kEnemyLayer);
        go->GetTransform().SetPosition(at);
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
        enemy->targetLayer = kTargetMask;
        // Wandering is off so that an enemy without a target stays where it was put, and position
        // checks measure only what the test itself causes.
        enemy->walkAroundRandomlyIfThereIsNoAnyTarget = false;
        rt.CreateObject("Model", &go->GetTransform())->AddComponent<NPCAnimationEventHandler>();
        if (withSkill) {
            engine::GameObject* ringObject = rt.CreateObject("Ring", &go->GetTransform());
            // Hidden at first, so a test that finds the ring active knows that the skill switched
            // it on.
            ringObject->SetActive(false);
            ring = ringObject->AddComponent<RadialAreaIndicator>();
            ring->fillParent =
                &rt.CreateObject("Fill", &ringObject->GetTransform())->GetTransform();
            // With a fill of one second the fraction equals the seconds passed, so half a second
            // should read 0.5.
            ring->fillDuration = 1;
            ring->checkAreaRadius = 2;
            engine::GameObject* effect = rt.CreateObject("Skill Effect", &go->GetTransform());
            effect->SetActive(false);
            auto* particle = effect->AddComponent<engine::ParticleSystem>();
            particle->playOnAwake = false;
            enemy->radialAreaIndicator = ring;
            enemy->skillParticle = particle;
        }
        go->SetActive(true);
        return enemy;
    }

    // The default health of 100 is far above the 2 of one strike, so a target stays alive unless a
    // test kills it on purpose.
    Damageable* MakeTarget(const std::string& name, const Vector3& at, int layer, int priority,
                           float health = 100) {
        engine::GameObject* go = rt.CreateObject(name);
        go->SetActive(false);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(at);
        auto* collider = go->AddComponent<engine::SphereCollider>();
        collider->radius = 0.4f;
        collider->center = Vector3(0, 0.5f, 0);
        go->AddComponent<HealthController>()->maxHealth = health;
        auto* damageable = go->AddComponent<Damageable>();
        damageable->targetingPriorityLevel = priority;
        go->SetActive(true);
        return damageable;
    }

    // Steps whole frames, so the time is rounded up to a multiple of 0.02 s, and rounding in the
    // float sum may add one more. Checks on time therefore leave a margin of a frame or so.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) rt.Frame(kFrame);
    }

    // Steps first and checks afterwards, so a condition that already holds still costs one frame.
    // Running out of time gives false, which callers turn into a failed test.
    template <class F>
    bool RunUntil(float seconds, F&& isDone) {
        for (float t = 0; t < seconds; t += kFrame) {
            rt.Frame(kFrame);
            if (isDone()) return true;
        }
        return false;
    }

    // Stands in for the strike moment of the attack clip by handing the event to the handler on
    // the model child. The ASSERT leaves only this helper, not the test that called it.
    static void Strike(Enemy& enemy) {
        auto* handler = enemy.GetGameObject().GetComponentInChildren<NPCAnimationEventHandler>();
        ASSERT_NE(handler, nullptr);
        engine::AnimationEvent e;
        e.functionName = "OnAttacked";
        handler->OnAnimationEvent(e);
    }

    // Without the sync, a strike or range check made before the next frame could still find the
    // collider at its old place.
    static void MoveTo(Damageable& target, const Vector3& at) {
        target.GetTransform().SetPosition(at);
        engine::Physics::SyncTransforms();
    }

    engine::Runtime rt;
    EnemyData data;
    GlobalNPCManager* manager = nullptr;
    // Filled by MakeEnemy only when withSkill is true and null otherwise. The runtime owns the
    // ring, so the pointer is no longer valid once a test destroys it.
    RadialAreaIndicator* ring = nullptr;
};

// --- Target choice ---------------------------------------------------------

struct TargetCase {
    const char* name;
    // The player is placed along x and the building along z, with the enemy at the origin, so both
    // distances can be chosen without the two standing in each other's place.
    float playerDistance;
    int playerPriority;
    float buildingDistance;
    int buildingPriority;
    const char* expected;  // "Player", "Building" or "" for none
};

class EnemyTargetChoiceTest : public EnemyTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(EnemyTargetChoiceTest, ChoosesInReachFirstThenHighestPriorityWithinTheDetectionRadius) {
    const TargetCase& c = GetParam();
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    MakeTarget("Player", Vector3(c.playerDistance, 0, 0), kPlayerLayer, c.playerPriority);
    MakeTarget("Building", Vector3(0, 0, c.buildingDistance), kBuildingLayer, c.buildingPriority);
    rt.Frame(kFrame);
    // Called by hand because the enemy was not initialized and would not search on its own.
    enemy->CheckPossibleTargets();
    Damageable* target = enemy->CurrentTarget();
    // A missing target becomes an empty name, which matches the case that expects none.
    EXPECT_EQ(target ? target->GetGameObject().Name() : std::string(), c.expected);
}

// Reach is 1.5 and detection 15. At 10 and 12 neither is in reach, so priority 2 wins; at 1 the
// player is in reach and beats priority 2 at 12; at 1 and 1.2 both are in reach and priority
// decides again. A target at 16 is outside even with its collider radius of 0.4 taken off, so its
// priority of 5 counts for nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnemyTargetChoiceTest,
    ::testing::Values(TargetCase{"HigherPriorityWinsOutOfReach", 10, 1, 12, 2, "Building"},
                      TargetCase{"InReachWinsOverHigherPriority", 1, 1, 12, 2, "Player"},
                      TargetCase{"HighestPriorityAmongThoseInReach", 1, 1, 1.2f, 2, "Building"},
                      TargetCase{"EqualPriorityInReachWins", 14, 0, 1, 0, "Building"},
                      TargetCase{"BeyondTheDetectionRadiusIsUnseen", 16, 1, 40, 2, ""},
                      TargetCase{"OnlyTheOneInsideTheRadius", 16, 5, 14, 0, "Building"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dead player and the villager are both closer than the building and have priority 9 against
// its 0, so either would be chosen if it were let through.
TEST_F(EnemyTest, TargetSearchSkipsTheDeadAndVillagersAndNeverChoosesItself) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    // An enemy that also attacks its own kind still never picks itself.
    enemy->targetLayer = kTargetMask | (1u << kEnemyLayer);
    Damageable* dead = MakeTarget("Dead Player", Vector3(3, 0, 0), kPlayerLayer, 9);
    engine::GameObject* villagerObject = rt.CreateObject("Villager");
    villagerObject->SetActive(false);
    // The NPC layer is part of the target mask, so the layer alone does not keep the villager out;
    // it has to be recognised as a villager.
    villagerObject->SetLayer(kNPCLayer);
    villagerObject->GetTransform().SetPosition(Vector3(2, 0, 0));
    villagerObject->AddComponent<engine::SphereCollider>()->radius = 0.4f;
    villagerObject->AddComponent<HealthController>();
    auto* villager = villagerObject->AddComponent<Villager>();
    villager->targetingPriorityLevel = 9;
    villagerObject->SetActive(true);
    Damageable* building = MakeTarget("Building", Vector3(0, 0, 8), kBuildingLayer, 0);
    rt.Frame(kFrame);
    dead->KillForcefully();
    rt.Frame(kFrame);

    enemy->CheckPossibleTargets();
    // Exactly one entry shows that the other candidates, the enemy itself included, are dropped
    // from the list and not merely outranked.
    ASSERT_EQ(enemy->PossibleTargets().size(), 1u);
    EXPECT_EQ(enemy->CurrentTarget(), building);

    building->KillForcefully();
    rt.Frame(kFrame);
    // With the last valid target dead, a new search has to clear the old choice as well as the
    // list, or the enemy would go on after a dead building.
    enemy->CheckPossibleTargets();
    EXPECT_EQ(enemy->CurrentTarget(), nullptr);
    EXPECT_TRUE(enemy->PossibleTargets().empty());
}

TEST_F(EnemyTest, EnemyDataGivesTheNumbersAndTheManagerListsTheEnemy) {
    // All four differ from the fixture's numbers, so a value that did not come from this data
    // would show. They are set before MakeEnemy because the enemy takes them over when it comes
    // up.
    data.DetectRange = 9;
    data.AttackRange = 2.5f;
    data.MaxHealth = 7;
    data.DamagePower = 3;
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    rt.Frame(kFrame);
    EXPECT_FLOAT_EQ(enemy->detectRange, 9);
    EXPECT_FLOAT_EQ(enemy->attackRange, 2.5f);
    EXPECT_FLOAT_EQ(enemy->MaxHealth(), 7);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 7);
    EXPECT_FLOAT_EQ(enemy->DamagePower(), 3);
    ASSERT_EQ(manager->Enemies().size(), 1u);
    EXPECT_EQ(manager->Enemies()[0].Get(), enemy);
    enemy->KillForcefully();
    // No frame runs between the kill and this check, so the enemy has to leave the list during the
    // kill itself. Revive enters it again, and a size of 1 also rules out a double entry.
    EXPECT_TRUE(manager->Enemies().empty());
    enemy->Revive();
    EXPECT_EQ(manager->Enemies().size(), 1u);
}

// Only the unusable numbers are replaced, 0 health by 3 and a range of -1 by 15, while the valid
// damage of 4 is kept.
TEST_F(EnemyTest, EnemyDataRefusesNumbersThatBreakAnEnemy) {
    EnemyData bad;
    bad.SetOrigin("EnemyDatas/Broken", "Broken");
    bad.MaxHealth = 0;
    bad.DetectRange = -1;
    bad.DamagePower = 4;
    bad.OnLoaded();
    EXPECT_FLOAT_EQ(bad.MaxHealth, 3);
    EXPECT_FLOAT_EQ(bad.DetectRange, 15);
    EXPECT_FLOAT_EQ(bad.DamagePower, 4);
    int errors = 0;
    for (const auto& entry : engine::Log::Captured())
        if (entry.level == engine::LogLevel::Error &&
            entry.text.find("EnemyDatas/Broken") != std::string::npos)
            ++errors;
    // One error for each refused number, and each names the asset's origin so that the broken data
    // can be found.
    EXPECT_EQ(errors, 2);
}

// --- Chase, strike and giving up -----------------------------------------

TEST_F(EnemyTest, ChasesATargetAndStrikesOnlyWhenTheAnimationSaysSoAndItIsInReach) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    Damageable* player = MakeTarget("Player", Vector3(8, 0, 0), kPlayerLayer, 1);
    // Without a given target the enemy has to find the player itself: 8 away is inside the
    // detection range of 15 but far outside the reach of 1.5.
    enemy->Initialize(nullptr, false);
    ASSERT_TRUE(RunUntil(1, [&] { return enemy->CurrentStatus == NPCStatus::Moving; }));
    EXPECT_EQ(enemy->CurrentTarget(), player);
    ASSERT_TRUE(RunUntil(5, [&] { return enemy->CurrentStatus == NPCStatus::Attacking; }));
    const float reach =
        glm::distance(enemy->GetTransform().Position(), player->GetTransform().Position());
    EXPECT_LE(reach, enemy->attackRange);
    // Nothing is hit until the attack animation's strike moment.
    Run(0.5f);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100);
    Strike(*enemy);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 98);
    // Stepped out of reach during the swing: the strike misses.
    MoveTo(*player, player->GetTransform().Position() + Vector3(4, 0, 0));
    Strike(*enemy);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 98);
}

TEST_F(EnemyTest, GivesUpATargetBeyondOneAndATenthOfTheDetectionRangeUnlessAWaveMember) {
    // Both kinds go through the same steps, so the only difference is the flag given to
    // Initialize.
    for (const bool isWaveMember : {false, true}) {
        SCOPED_TRACE(isWaveMember ? "wave member" : "guard");
        Enemy* enemy = MakeEnemy(Vector3(-20, 0, -20));
        // 16 is beyond the 15 of the search, 16.5 the edge of giving up.
        Damageable* target = MakeTarget("Far Player", Vector3(-20, 0, -4), kPlayerLayer, 1);
        enemy->Initialize(target, isWaveMember);
        EXPECT_EQ(enemy->IsStopIfTargetOutSideOfTheRange(), !isWaveMember);
        Run(0.2f);
        EXPECT_EQ(enemy->CurrentTarget(), target);
        EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Moving);
        // Now about 40 away, well past 15 × 1.1 = 16.5. A guard drops the target and waits; a wave
        // member keeps marching.
        MoveTo(*target, Vector3(-20, 0, 20));
        Run(0.2f);
        if (isWaveMember) {
            EXPECT_EQ(enemy->CurrentTarget(), target);
            EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Moving);
        } else {
            EXPECT_EQ(enemy->CurrentTarget(), nullptr);
            EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Waiting);
        }
        // Clears the field for the second round. The frame lets the destruction take effect, so
        // the old target cannot be found by the next enemy.
        rt.Destroy(&enemy->GetGameObject());
        rt.Destroy(&target->GetGameObject());
        rt.Frame(kFrame);
    }
}

TEST_F(EnemyTest, WaitsUntilInitialized) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    // At 5 it is well within detection, so only the missing Initialize keeps the enemy from going
    // after it.
    MakeTarget("Player", Vector3(5, 0, 0), kPlayerLayer, 1);
    Run(0.5f);
    EXPECT_FALSE(enemy->IsReady());
    EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Waiting);
    EXPECT_EQ(enemy->CurrentTarget(), nullptr);
    EXPECT_LT(Flat(enemy->GetTransform().Position(), Vector3(0, 0, 0)), 0.05f);
}

TEST_F(EnemyTest, WithoutATargetItWandersAroundWhereItStarted) {
    Enemy* enemy = MakeEnemy(Vector3(4, 0, 4));
    enemy->walkAroundRandomlyIfThereIsNoAnyTarget = true;
    enemy->walkAroundRadius = 8;
    // Short pauses, so that several walks and waits fit into the 8 seconds and both states are
    // sure to be seen.
    enemy->idleDurationRange = engine::Vector2(0.2f, 0.4f);
    enemy->Initialize(nullptr, false);
    float farthest = 0;
    bool hasMoved = false, hasWaited = false;
    for (float t = 0; t < 8; t += kFrame) {
        rt.Frame(kFrame);
        farthest = std::max(farthest, Flat(enemy->GetTransform().Position(), Vector3(4, 0, 4)));
        // Collected over all frames, because the state at the end may be either of the two.
        hasMoved |= enemy->CurrentStatus == NPCStatus::Moving;
        hasWaited |= enemy->CurrentStatus == NPCStatus::Waiting;
    }
    EXPECT_TRUE(hasMoved);
    EXPECT_TRUE(hasWaited);
    EXPECT_GT(farthest, 0.5f);
    // Points are drawn within the radius, snapped to the mesh within a unit.
    EXPECT_LT(farthest, 8 + 1.1f);
}

// --- Hits, death and revival -------------------------------------------

TEST_F(EnemyTest, AHitHopsAlongTheSourceOrBackFromAnArrow) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    rt.Frame(kFrame);
    engine::Transform& sword = rt.CreateObject("Sword")->GetTransform();
    sword.SetForward(Vector3(1, 0, 0));
    // The push follows the sword's forward direction, +x, and not the line between the two, since
    // the sword stands at no chosen place. It comes to about 0.4.
    enemy->GetHit(1, &sword);
    Run(0.3f);
    EXPECT_NEAR(enemy->GetTransform().Position().x, 0.4f, 0.05f);
    const Vector3 before = enemy->GetTransform().Position();
    // Read after the first hop, as the enemy may have turned by then. The dot product measures
    // only the part of the move that goes backwards, about 0.125 for a hit without a source.
    const Vector3 back = -enemy->GetTransform().Forward();
    enemy->GetHit(1, nullptr);
    Run(0.2f);
    EXPECT_NEAR(glm::dot(enemy->GetTransform().Position() - before, back), 0.125f, 0.03f);
    EXPECT_GT(enemy->LastDamageGotTime(), 0);
}

TEST_F(EnemyTest, AKilledEnemyWithoutLootDiesCleanlyAndIsGoneFourSecondsLater) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    ASSERT_EQ(enemy->collectableDropResource.Get(), nullptr);
    rt.Frame(kFrame);
    enemy->KillForcefully();
    EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Died);
    EXPECT_TRUE(enemy->IsDeathSequenceRunning());
    Run(3.5f);
    EXPECT_TRUE(enemy->GetGameObject().IsActiveSelf());
    // After 3.5 s the body is already sinking below the ground but still active; at 4.1 s it has
    // been switched off.
    EXPECT_LT(enemy->GetTransform().Position().y, -0.1f);
    Run(0.6f);
    EXPECT_FALSE(enemy->GetGameObject().IsActiveSelf());
}

TEST_F(EnemyTest, AKilledEnemyWithLootThrowsItsDataDropsAtOnce) {
    // One pool of coins, as the play scene has it.
    ItemData coin;
    coin.ID = "Coin";
    // Index of the pool set up below. The two have to agree for the drop to find its coins.
    coin.OwnerPoolIndex = 0;
    engine::GameObject* coinTemplate = rt.CreateStagingScene("Templates").CreateObject("Coin");
    coinTemplate->AddComponent<Collectable>()->itemData = &coin;
    engine::GameObject* poolsObject = rt.CreateObject("Pools");
    poolsObject->SetActive(false);
    auto* pools = poolsObject->AddComponent<ObjectPoolingManager>();
    pools->ObjectPools.resize(1);
    pools->ObjectPools[0].poolObjectPrefab = coinTemplate;
    poolsObject->SetActive(true);
    CollectableDrop row;
    // Equal bounds take the chance out of the count, so exactly three coins are expected.
    row.CountRange = {3, 3};
    row.CollectableItemData = &coin;
    data.CollectableDrops = {row};

    engine::GameObject* holder = rt.CreateObject("Loot Holder");
    holder->SetActive(false);
    auto* drops = holder->AddComponent<CollectableDropResource>();
    holder->SetActive(true);
    engine::GameObject* go = rt.CreateObject("Looted Raider");
    go->SetActive(false);
    go->AddComponent<HealthController>();
    auto* enemy = go->AddComponent<Enemy>();
    enemy->enemyData = &data;
    enemy->collectableDropResource = drops;
    go->SetActive(true);
    // The test never fills the holder's list, so the row must have come from the enemy's data when
    // the enemy was activated.
    ASSERT_EQ(drops->collectableDrops.size(), 1u);
    rt.Frame(kFrame);
    // Taken just before the kill, so the template and coins already waiting in the pool cancel out
    // in the comparison.
    const size_t before = rt.FindObjectsOfType<Collectable>().size();
    enemy->KillForcefully();
    // One row was thrown once, whatever its number of coins; the three coins show up in the next
    // check.
    EXPECT_EQ(drops->droppedCount, 1);
    EXPECT_EQ(rt.FindObjectsOfType<Collectable>().size(), before + 3);
}

TEST_F(EnemyTest, ReviveAfterDeathMidSkillStandsUpReadyAtTheStartAndDoesNotSinkAway) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0), true);
    // A short cooldown starts the skill soon, and the player's 1000 health makes sure it outlives
    // it. The kill then falls about 0.3 s into a fill of 1 s.
    enemy->skillUseCooldown = 0.3f;
    Damageable* player = MakeTarget("Player", Vector3(1, 0, 0), kPlayerLayer, 1, 1000);
    rt.Frame(kFrame);
    enemy->Initialize(player, false);
    ASSERT_TRUE(RunUntil(2, [&] { return enemy->IsUsingSkill(); }));
    Run(0.3f);
    enemy->KillForcefully();
    EXPECT_FALSE(ring->GetGameObject().IsActiveSelf());

    Run(1);  // dead, still lying there; the sinking has not begun
    MoveTo(*player, Vector3(6, 0, 0));
    // Moved away from the start on purpose, so that the check for the start position proves that
    // Revive puts the enemy back.
    enemy->GetTransform().SetPosition(Vector3(2, 0, 2));
    // Long enough that no new skill starts while the enemy walks to the player, so Attacking can
    // be seen first.
    enemy->skillUseCooldown = 3;
    enemy->Revive();
    EXPECT_TRUE(enemy->IsAlive());
    EXPECT_FALSE(enemy->IsUsingSkill());
    EXPECT_TRUE(enemy->IsCanMove());
    EXPECT_FALSE(enemy->IsDeathSequenceRunning());
    EXPECT_LT(Flat(enemy->GetTransform().Position(), Vector3(0, 0, 0)), 0.05f);

    // It fights again rather than standing frozen, and stays up.
    enemy->Initialize(player, false);
    ASSERT_TRUE(RunUntil(2.5f, [&] { return enemy->CurrentStatus == NPCStatus::Attacking; }));
    EXPECT_TRUE(RunUntil(3, [&] { return enemy->IsUsingSkill(); }));
    // More than four seconds have passed since the death by now. If the old death sequence were
    // still running, the enemy would have sunk and been switched off.
    Run(3);
    EXPECT_TRUE(enemy->GetGameObject().IsActiveSelf());
    EXPECT_GT(enemy->GetTransform().Position().y, -0.1f);
}

TEST_F(EnemyTest, ReviveAfterTheSinkBringsItBackWhole) {
    Enemy* enemy = MakeEnemy(Vector3(3, 0, 3));
    rt.Frame(kFrame);
    enemy->KillForcefully();
    Run(4.5f);
    ASSERT_FALSE(enemy->GetGameObject().IsActiveSelf());
    enemy->Revive();
    EXPECT_TRUE(enemy->GetGameObject().IsActiveSelf());
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), enemy->MaxHealth());
    rt.Frame(kFrame);
    // Measured with height, unlike Flat, so a body left below the ground would fail here.
    EXPECT_LT(glm::distance(enemy->GetTransform().Position(), Vector3(3, 0, 3)), 0.1f);
    EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Waiting);
}

// --- The area skill --------------------------------------------------------

TEST_F(EnemyTest, TheRingFillsOverItsDurationThenHurtsWhatStillStandsInside) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0), true);
    // The ring is centred on the player at x = 5 with a radius of 2. Near is 1 away and gets hurt,
    // Outside is 3 away and does not, and Leaving starts 1 away but walks out during the fill.
    Damageable* player = MakeTarget("Player", Vector3(5, 0, 0), kPlayerLayer, 1);
    Damageable* near = MakeTarget("Near", Vector3(6, 0, 0), kBuildingLayer, 0);
    Damageable* leaving = MakeTarget("Leaving", Vector3(5, 0, 1), kBuildingLayer, 0);
    Damageable* outside = MakeTarget("Outside", Vector3(8, 0, 0), kBuildingLayer, 0);
    rt.Frame(kFrame);
    enemy->Initialize(player, false);
    // Started directly, so the timing below counts from this line and not from the end of a
    // cooldown.
    enemy->UseSkill();
    ASSERT_TRUE(enemy->IsUsingSkill());
    EXPECT_FALSE(enemy->IsCanMove());
    EXPECT_TRUE(ring->GetGameObject().IsActiveSelf());
    EXPECT_LT(Flat(ring->GetTransform().Position(), Vector3(5, 0, 0)), 0.01f);
    EXPECT_FLOAT_EQ(ring->FillFraction(), 0);

    Run(0.5f);
    EXPECT_NEAR(ring->FillFraction(), 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100);
    MoveTo(*leaving, Vector3(5, 0, 6));
    // Together 1.1 s, just past the fill of 1 s. Who is hurt is decided at its end, by where they
    // stand then.
    Run(0.6f);

    // Computed from the enemy's own numbers, so tuning the multiplier does not break the test.
    const float skillDamage = enemy->skillDamageMultiplier * enemy->DamagePower();
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100 - skillDamage);
    EXPECT_FLOAT_EQ(near->CurrentHealth(), 100 - skillDamage);
    EXPECT_FLOAT_EQ(leaving->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(outside->CurrentHealth(), 100);
    EXPECT_FALSE(ring->GetGameObject().IsActiveSelf());
    // Recovers after 0.75 s and counts the cooldown again.
    Run(0.8f);
    EXPECT_FALSE(enemy->IsUsingSkill());
    EXPECT_TRUE(enemy->IsCanMove());
}

TEST_F(EnemyTest, ARingDestroyedMidFillEndsTheSkillWithoutFreezingTheEnemy) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0), true);
    Damageable* player = MakeTarget("Player", Vector3(5, 0, 0), kPlayerLayer, 1);
    rt.Frame(kFrame);
    enemy->Initialize(player, false);
    enemy->UseSkill();
    Run(0.3f);
    // The skill waits on the ring, and the enemy cannot move during it. Losing the ring has to end
    // both, and without dealing the damage.
    rt.Destroy(&ring->GetGameObject());
    Run(0.2f);
    EXPECT_FALSE(enemy->IsUsingSkill());
    EXPECT_TRUE(enemy->IsCanMove());
    EXPECT_FLOAT_EQ(player->CurrentHealth(), 100);
    // Without its ring it never tries again.
    enemy->UseSkill();
    EXPECT_FALSE(enemy->IsUsingSkill());
}

TEST_F(EnemyTest, NoSkillWithoutARingOrEffectHoweverTheCooldownIsSet) {
    Enemy* enemy = MakeEnemy(Vector3(0, 0, 0));
    enemy->skillUseCooldown = 0.1f;
    Damageable* player = MakeTarget("Player", Vector3(1, 0, 0), kPlayerLayer, 1);
    enemy->Initialize(player, false);
    // Ten cooldowns' worth of time with a target in reach, so the skill had every chance to start;
    // the enemy keeps to its normal attack instead.
    Run(1);
    EXPECT_FALSE(enemy->IsUsingSkill());
    EXPECT_EQ(enemy->CurrentStatus, NPCStatus::Attacking);
}

}  // namespace
