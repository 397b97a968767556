/*
 * Checks how fighters choose targets, strike, shoot and change between default and attack mode,
 * first with hand-built characters and at the end with the shipped hero prefab. In the hand-built
 * tests a frame lets the manager pick a target and start an attack, ApplyAttack then stands for
 * the moment of the strike, and SetReadyToNextAttack ends the attack so that the next frame can
 * choose again. Towers need neither call, and the shipped hero gets them from its animation
 * events. Objects are built inactive and switched on when complete, so that their components wake
 * up with their final settings.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/input/InputService.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/physics/BoxCollider.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Physics.h"
#include "engine/world/physics/Rigidbody.h"
#include "engine/world/physics/SphereCollider.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/damageables/Character.h"
#include "game/damageables/HealthController.h"
#include "engine/ui/RectTransform.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/BowWeapon.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/inventory/InventoryManager.h"
#include "game/equipment/Projectile.h"
#include "game/equipment/SwordWeapon.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerAnimationEventHandler.h"
#include "game/player/PlayerWeaponsAttackManager.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/player_upgrades/UnlockableFeatureData.h"
#include "game/status_effect/StatusEffectContinuousDamage.h"
#include "game/status_effect/StatusEffectSlowDown.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"
#include "tests/support/ShippedContentRoot.h"

using namespace game;
using engine::Vector3;

namespace {

constexpr float kFrame = 1.0f / 60;
// These are layer indices, as SetLayer takes them. Fields such as targetLayer hold bit masks
// instead, so an index has to go through Mask first.
constexpr int kPlayerLayer = 7;
constexpr int kEnemyLayer = 8;
constexpr int kNpcLayer = 11;
constexpr int kGroundLayer = 6;
// Gives the single bit of a layer: Mask(8) is 256. The shift is done on an unsigned 32-bit value,
// so layers 0 to 31 are valid; a larger index would be undefined behaviour.
constexpr std::uint32_t Mask(int layer) {
    return std::uint32_t{1} << layer;
}

// Fighters are characters with health and a sphere collider on a layer; the
// hero's side fights the "Enemy" layer. Weapons hang under their wielder.
class WeaponsTest : public ::testing::Test {
protected:
    // The captured log is shared by the whole process, so an error from an earlier test would
    // otherwise be counted by a test that expects none.
    void SetUp() override { engine::Log::ClearCapture(); }

    // Takes one layer index for the fighter itself and a bit mask for the layers it fights. The
    // object stays inactive until layer, collider, health and targets are set, so that the health
    // controller starts from the given maximum and not from its default.
    Character* MakeFighter(const std::string& name, const Vector3& position, int layer,
                           std::uint32_t targets, float health = 100) {
        engine::GameObject* go = rt.CreateObject(name);
        go->SetActive(false);
        go->SetLayer(layer);
        go->GetTransform().SetPosition(position);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<HealthController>()->maxHealth = health;
        auto* character = go->AddComponent<Character>();
        character->targetLayer = targets;
        go->SetActive(true);
        return character;
    }

    // Makes the hero and adds an attack manager of type M, so that the same steps serve for a
    // fighter and a tower. The hero is switched off again while the manager is added, because
    // detectRadius has to be set before the manager wakes up. The result is also kept in the hero
    // member, which a second call would overwrite.
    template <class M = WeaponsAttackManager>
    M* MakeHero(const Vector3& position = {0, 0, 0}, float detectRadius = 10) {
        hero = MakeFighter("Hero", position, kPlayerLayer, Mask(kEnemyLayer));
        hero->GetGameObject().SetActive(false);
        auto* manager = hero->GetGameObject().AddComponent<M>();
        manager->detectRadius = detectRadius;
        hero->GetGameObject().SetActive(true);
        return manager;
    }

    // Gets no attack manager, so it can be targeted and hurt but does not strike by itself.
    Character* Enemy(const Vector3& position, float health = 100) {
        return MakeFighter("Enemy", position, kEnemyLayer, Mask(kPlayerLayer), health);
    }

    // Hangs the sword under the wielder but gives it to no manager; a test does that with Arm or
    // SetWeapon.
    SwordWeapon* MakeSword(Character& wielder) {
        engine::GameObject* go = rt.CreateObject("Sword", &wielder.GetTransform());
        go->AddComponent<engine::SphereCollider>()->isTrigger = true;
        return go->AddComponent<SwordWeapon>();
    }

    // The projectile template in the scene's pools: a small trigger on a body
    // without gravity.
    Projectile* MakeProjectilePool() {
        engine::GameObject* templ = rt.CreateObject("Arrow");
        // The template stays inactive for good, so it neither moves nor counts as a flying arrow.
        templ->SetActive(false);
        templ->SetLayer(13);
        auto* sphere = templ->AddComponent<engine::SphereCollider>();
        sphere->isTrigger = true;
        sphere->radius = 0.1f;
        templ->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* projectile = templ->AddComponent<Projectile>();
        engine::GameObject* pools = rt.CreateObject("Pools");
        pools->SetActive(false);
        auto* manager = pools->AddComponent<ObjectPoolingManager>();
        manager->ObjectPools.resize(1);
        manager->ObjectPools[0].poolObjectPrefab = templ;
        pools->SetActive(true);
        return projectile;
    }

    BowWeapon* MakeBow(Character& wielder, Projectile& arrow, int spawnPoints) {
        engine::GameObject* go = rt.CreateObject("Bow", &wielder.GetTransform());
        auto* bow = go->AddComponent<BowWeapon>();
        bow->projectilePrefab = &arrow;
        // Places the points 0.3 apart at x = -0.3, 0 and 0.3, each 0.8 in front of the bow. With
        // one point the arrow therefore starts at x = -0.3, off centre, and with a count of 0 the
        // list stays empty.
        for (int i = 0; i < spawnPoints; ++i) {
            engine::GameObject* point =
                rt.CreateObject("Spawn " + std::to_string(i), &go->GetTransform());
            point->GetTransform().SetLocalPosition({0.3f * static_cast<float>(i - 1), 0, 0.8f});
            bow->projectileSpawnPoints.emplace_back(&point->GetTransform());
        }
        return bow;
    }

    // Relies on the search passing over inactive objects. The template and the arrows waiting in
    // the pool are inactive, so what is left are the arrows in flight.
    std::vector<Projectile*> Flying() { return rt.FindObjectsOfType<Projectile>(); }

    // Rounds to the nearest whole number of frames, so that a quotient such as 5.9999 still counts
    // as 6: 0.1 s is 6 frames and 1 s is 60.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    // Arms a manager with a weapon in attack mode after its first frame.
    void Arm(WeaponsAttackManager& manager, Weapon& weapon) {
        rt.Frame(kFrame);
        manager.SetWeapon(&weapon);
        // No frame follows here, so a test has to step one more before a target is picked.
        manager.SwitchToAttackMode();
    }

    engine::Runtime rt;
    // Null until MakeHero or a derived fixture's own builder has run.
    Character* hero = nullptr;
};

// --- Target choice ----------------------------------------------------------

TEST_F(WeaponsTest, TheNearestLivingTargetInsideTheRadiusIsAttackedAndTheNextOneWhenItDies) {
    auto* manager = MakeHero();
    Character* near = Enemy({0, 0, 4});
    Character* far = Enemy({6, 0, 0});
    // Placed 0.8 past the radius and not just over it, so that the size of its own collider does
    // not bring it into reach.
    Enemy({0, 0, -10.8f});  // outside the radius
    SwordWeapon* sword = MakeSword(*hero);
    Arm(*manager, *sword);
    rt.Frame(kFrame);
    EXPECT_EQ(manager->LastTarget(), near);
    EXPECT_EQ(sword->Target(), near);
    near->KillForcefully();
    // No animation runs in this fixture to end the attack. Without this call the manager would
    // stay busy with the first attack and never look for the next target.
    manager->SetReadyToNextAttack();
    rt.Frame(kFrame);
    EXPECT_EQ(manager->LastTarget(), far);
    far->KillForcefully();
    manager->SetReadyToNextAttack();
    rt.Frame(kFrame);
    EXPECT_EQ(manager->LastTarget(), nullptr) << "the one out of reach is never chosen";
}

TEST_F(WeaponsTest, DeadTargetsTheWielderAndTargetsOutsideTheAllowedListAreSkipped) {
    auto* manager = MakeHero();
    Character* dead = Enemy({0, 0, 2});
    dead->KillForcefully();
    // A body whose collider stays on after death is still not a target.
    dead->GetComponent<engine::Collider>()->SetEnabled(true);
    Character* dummy = Enemy({0, 0, 8});
    Character* nearer = Enemy({0, 0, 5});
    // The hero is now a candidate at distance 0, nearer than any enemy, so the choice is right
    // only if the wielder itself is left out.
    hero->targetLayer |= Mask(kPlayerLayer);  // the hero's own layer is searched too
    rt.Frame(kFrame);
    EXPECT_EQ(manager->GetTarget(), nearer);
    // The dummy stands at 8 and the other enemy at 5. The list therefore wins over the distance,
    // until it is reset.
    manager->SetOnlyAttackTargets({dummy});
    EXPECT_EQ(manager->GetTarget(), dummy);
    manager->ResetOnlyAttackTargets();
    EXPECT_EQ(manager->GetTarget(), nearer);
}

TEST_F(WeaponsTest, ATowerDefendsHalfItsRadiusAndAttacksFromItsFirstFrameWithoutAnAnimation) {
    auto* tower = MakeHero<BuildingWeaponAttackManager>();
    // The tower uses half of this value, so it reaches 5 units: the enemy at 5.6 is left alone and
    // the one at 4.5 is attacked.
    tower->SetTowerRadius(10);
    Character* outside = Enemy({0, 0, 5.6f});
    SwordWeapon* blade = MakeSword(*hero);
    rt.Frame(kFrame);
    EXPECT_TRUE(tower->IsInAttackMode()) << "towers always attack";
    tower->SetWeapon(blade);
    Run(0.1f);
    EXPECT_EQ(tower->LastTarget(), nullptr) << "5.6 is outside half of radius 10";
    Character* inside = Enemy({0, 0, 4.5f});
    Run(0.1f);
    EXPECT_EQ(tower->LastTarget(), inside);
    EXPECT_LT(inside->CurrentHealth(), 100) << "no animation: the strike comes with the attack";
    EXPECT_FLOAT_EQ(outside->CurrentHealth(), 100);
    const float afterFirst = inside->CurrentHealth();
    // The first strike fell somewhere within the last 0.1 s, so at most 0.6 s have now passed
    // since then, less than the cooldown. The 0.4 s that follow bring this to at least 0.9 s,
    // enough for the second strike.
    Run(0.5f);
    EXPECT_FLOAT_EQ(inside->CurrentHealth(), afterFirst) << "the 0.75 s cooldown paces it";
    Run(0.4f);
    EXPECT_LT(inside->CurrentHealth(), afterFirst);
}

// A fighter that reports walking while told to.
class WalkingCharacter : public Character {
public:
    // Overrides the base answer, so the manager sees a walking owner although the object never
    // leaves its place.
    bool IsMoving() const override { return isWalking; }
    bool isWalking = false;
};

TEST_F(WeaponsTest, AWalkingOwnerCancelsItsAttackEveryFrameAndDoesNotTurn) {
    // Built by hand with the steps of MakeFighter and MakeHero, because those create a plain
    // Character.
    engine::GameObject* go = rt.CreateObject("Walker");
    go->SetActive(false);
    go->SetLayer(kPlayerLayer);
    go->AddComponent<engine::SphereCollider>();
    go->AddComponent<HealthController>()->maxHealth = 100;
    auto* walker = go->AddComponent<WalkingCharacter>();
    walker->targetLayer = Mask(kEnemyLayer);
    auto* manager = go->AddComponent<WeaponsAttackManager>();
    go->SetActive(true);
    Enemy({4, 0, 0});
    SwordWeapon* sword = MakeSword(*walker);
    Arm(*manager, *sword);
    // Set after arming but before the next frame, so no attack has started yet that could leave a
    // target behind.
    walker->isWalking = true;
    const engine::Quaternion facing = go->GetTransform().Rotation();
    Run(0.5f);
    EXPECT_EQ(manager->LastTarget(), nullptr);
    // The manager must stay ready while walking, or the fighter would still be waiting for an
    // attack to end after it has stopped.
    EXPECT_TRUE(manager->IsReadyToNextAttack());
    EXPECT_EQ(go->GetTransform().Rotation(), facing);
    walker->isWalking = false;
    Run(0.5f);
    EXPECT_NE(manager->LastTarget(), nullptr);
    // The walker starts out facing +z and the enemy stands at +x. An x above 0.5 means it has
    // turned by more than 30 degrees.
    EXPECT_GT(go->GetTransform().Forward().x, 0.5f) << "standing, it turns toward the enemy";
}

TEST_F(WeaponsTest, TheMarkerFollowsTheTargetAndHidesAtAStrikeOnADeadOne) {
    auto* manager = MakeHero();
    manager->showIndicatorsOnTargets = true;
    engine::GameObject* marker = rt.CreateObject("Marker");
    manager->targetedIndicator = marker;
    Character* first = Enemy({0, 0, 2});
    Character* second = Enemy({0, 0, 5});
    SwordWeapon* sword = MakeSword(*hero);
    Arm(*manager, *sword);
    EXPECT_FALSE(marker->IsActiveSelf()) << "hidden on the first frame";
    rt.Frame(kFrame);
    EXPECT_TRUE(marker->IsActiveSelf());
    // The marker is made a child of the target with no offset, so it moves along without being
    // updated.
    EXPECT_EQ(marker->GetTransform().Parent(), &first->GetTransform());
    EXPECT_EQ(marker->GetTransform().LocalPosition(), Vector3(0, 0, 0));
    first->KillForcefully();  // dies between the attack's start and its strike
    // The strike finds its target dead and takes the marker away. It comes back under the second
    // enemy once the next attack has chosen that one.
    manager->ApplyAttack();
    EXPECT_FALSE(marker->IsActiveSelf());
    manager->SetReadyToNextAttack();
    rt.Frame(kFrame);
    EXPECT_TRUE(marker->IsActiveSelf());
    EXPECT_EQ(marker->GetTransform().Parent(), &second->GetTransform());
}

TEST_F(WeaponsTest, ATowersAimingPartTurnsTowardTheTargetAndBackWithoutOne) {
    auto* tower = MakeHero<BuildingWeaponAttackManager>();
    // Body rotation is sent to an unrelated object. Otherwise the hero would turn as well and
    // carry the head along, and the head's facing would say nothing about its own aiming.
    tower->rotateTransform =
        &rt.CreateObject("Unturned")->GetTransform();  // only the head turns here
    engine::GameObject* head = rt.CreateObject("Turret Head", &hero->GetTransform());
    tower->xAxisTransform = &head->GetTransform();
    Character* enemy = Enemy({4, 0, 0});
    SwordWeapon* blade = MakeSword(*hero);
    rt.Frame(kFrame);
    tower->SetWeapon(blade);
    Run(1.0f);
    EXPECT_GT(head->GetTransform().Forward().x, 0.95f);
    enemy->KillForcefully();
    // With no target left the head has to swing back by itself; a z above 0.95 is within about 18
    // degrees of straight ahead.
    Run(2.0f);
    EXPECT_EQ(tower->LastTarget(), nullptr);
    EXPECT_GT(head->GetTransform().Forward().z, 0.95f) << "back to rest";
}

TEST_F(WeaponsTest, AttackSpeedScalesFromTheBase) {
    auto* manager = MakeHero();
    // The manager is already awake here and has taken 1 as its base, so this changes just the
    // current speed. Doubling the base gives 2 both times, not 3 and not 4.
    manager->attackSpeed = 1.5f;
    rt.Frame(kFrame);
    manager->SetAttackSpeed(manager->BaseAttackSpeed() * 2);
    EXPECT_FLOAT_EQ(manager->AttackSpeed(), 2) << "the base is the speed at creation, here 1";
    manager->SetAttackSpeed(manager->BaseAttackSpeed() * 2);
    EXPECT_FLOAT_EQ(manager->AttackSpeed(), 2) << "applying a multiplier twice does not compound";
}

// --- Strikes ----------------------------------------------------------------

TEST_F(WeaponsTest, TheSwordHurtsTheChosenTargetAtTheStrikeOnlyInAttackMode) {
    auto* manager = MakeHero();
    hero->damagePower = 7;
    Character* enemy = Enemy({0, 0, 3});
    SwordWeapon* sword = MakeSword(*hero);
    rt.Frame(kFrame);
    manager->SetWeapon(sword);
    EXPECT_FALSE(sword->GetGameObject().IsActiveSelf()) << "weapons show only in attack mode";
    manager->ApplyAttack();
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 100) << "a strike in default mode does nothing";
    manager->SwitchToAttackMode();
    EXPECT_TRUE(sword->GetGameObject().IsActiveSelf());
    // This frame starts the attack but must not hurt anyone yet. The health after ApplyAttack
    // shows it: a hit at the start as well would take off more than the 14 points expected.
    rt.Frame(kFrame);
    EXPECT_FALSE(manager->IsReadyToNextAttack());
    // The multiplier is read at the strike, not when the attack starts: 7 times 2 gives 14.
    manager->SetDamageMultiplier(2);
    manager->ApplyAttack();
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 100 - 14);
    manager->SwitchToDefaultMode();
    EXPECT_FALSE(sword->GetGameObject().IsActiveSelf());
}

TEST_F(WeaponsTest, TheBladeHurtsEachOpponentOncePerOpenCheckAndNeverItsOwnSide) {
    auto* manager = MakeHero();
    Character* enemy = Enemy({0, 0, 1});
    Character* villager = MakeFighter("Villager", {1, 0, 0}, kNpcLayer, 0);
    SwordWeapon* sword = MakeSword(*hero);
    Arm(*manager, *sword);
    auto& enemyCollider = *enemy->GetComponent<engine::Collider>();
    // The trigger callbacks are called directly and no frame runs between them, so the hits
    // counted come from these calls and not from the physics.
    sword->OnTriggerEnter(enemyCollider);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 100) << "closed check: no hit";
    sword->EnableTriggerDamageCheck();
    // Six calls for the same enemy must give one hit of the default power 1, so the health goes
    // from 100 to 99. The sword has to remember whom it has hurt during the open check.
    for (int i = 0; i < 3; ++i) {
        sword->OnTriggerEnter(enemyCollider);
        sword->OnTriggerStay(enemyCollider);
    }
    sword->OnTriggerEnter(*villager->GetComponent<engine::Collider>());
    sword->OnTriggerEnter(*hero->GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 99);
    EXPECT_FLOAT_EQ(villager->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100);
    sword->DisableTrail();  // closes the check too
    sword->OnTriggerEnter(enemyCollider);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 99);
    sword->EnableTriggerDamageCheck();
    // Opening the check again forgets the earlier hits. Stay is enough for the new one, so an
    // enemy still inside the blade is hurt without having to leave and enter again.
    sword->OnTriggerStay(enemyCollider);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 98) << "a new swing hits again";
}

// --- Projectiles --------------------------------------------------------------

TEST_F(WeaponsTest, AnArrowFliesUnderPhysicsAndHurtsTheEnemyNotTheWielder) {
    Projectile* arrow = MakeProjectilePool();
    auto* manager = MakeHero();
    hero->damagePower = 5;
    Character* enemy = Enemy({0, 0, 5});
    // The single launch point lies 0.3 to the side, and a radius of 0.7 covers that offset.
    enemy->GetComponent<engine::SphereCollider>()->radius = 0.7f;
    BowWeapon* bow = MakeBow(*hero, *arrow, 1);
    Arm(*manager, *bow);
    rt.Frame(kFrame);
    ASSERT_EQ(manager->LastTarget(), enemy);
    manager->ApplyAttack();
    // No frame has run since the strike, so the arrow has to leave the pool within ApplyAttack
    // itself.
    ASSERT_EQ(Flying().size(), 1u);
    Projectile* shot = Flying()[0];
    EXPECT_EQ(shot->Weapon(), bow);
    Run(1.0f);
    EXPECT_FLOAT_EQ(enemy->CurrentHealth(), 95);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 100);
    EXPECT_TRUE(Flying().empty()) << "the hit returns it to the pool";
}

TEST_F(WeaponsTest, AProjectileHurtsOnlyItsWieldersTargetLayersAndStopsOnlyOnTheRest) {
    Projectile* arrow = MakeProjectilePool();
    auto* manager = MakeHero();
    Character* enemy = Enemy({0, 0, 6});
    BowWeapon* bow = MakeBow(*hero, *arrow, 1);
    Arm(*manager, *bow);
    Character* villager = MakeFighter("Villager", {2, 0, 2}, kNpcLayer, 0);
    Character* otherHero = MakeFighter("Ally", {-2, 0, 2}, kPlayerLayer, Mask(kEnemyLayer));
    engine::GameObject* ground = rt.CreateObject("Ground");
    ground->SetLayer(kGroundLayer);
    ground->AddComponent<engine::SphereCollider>();
    engine::GameObject* area = rt.CreateObject("Spend Area");
    area->SetLayer(kEnemyLayer);
    area->AddComponent<engine::SphereCollider>()->isTrigger = true;
    struct Case {
        const char* name;
        engine::Collider* other;
        Character* hurt;  // who loses health, or null
        bool isStopped;
    };
    // An arrow passes through whatever is neither a target nor solid scenery, so hitting its own
    // side does not use it up. The ground stops it without hurting anyone, and a real enemy is
    // both hurt and stops it. The trigger area is there because its layer alone would make it look
    // like an enemy.
    const Case cases[] = {
        {"the wielder", hero->GetComponent<engine::Collider>(), nullptr, false},
        {"the wielder's side", otherHero->GetComponent<engine::Collider>(), nullptr, false},
        {"a villager", villager->GetComponent<engine::Collider>(), nullptr, false},
        {"a trigger area on the enemy layer", area->GetComponent<engine::Collider>(), nullptr,
         false},
        {"the ground", ground->GetComponent<engine::Collider>(), nullptr, true},
        {"an enemy", enemy->GetComponent<engine::Collider>(), enemy, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* shot = ObjectPoolingManager::Instance()->GetObjectFromPoolAs<Projectile>(*arrow);
        ASSERT_NE(shot, nullptr);
        // Fired so that the arrow knows its bow and wielder. No frame follows, so it meets just
        // the collider handed to it below.
        shot->FireWithVelocity(bow, {0, 0, 10});
        const float heroHealth = hero->CurrentHealth();
        const float enemyHealth = enemy->CurrentHealth();
        shot->OnTriggerEnter(*c.other);
        const bool isReturned = !shot->GetGameObject().IsActiveSelf();
        // A stopped arrow may either be marked as having hit or be back in its pool already; both
        // count as stopped here.
        EXPECT_EQ(shot->IsHitted() || isReturned, c.isStopped);
        EXPECT_FLOAT_EQ(hero->CurrentHealth(), heroHealth);
        EXPECT_FLOAT_EQ(villager->CurrentHealth(), 100);
        EXPECT_FLOAT_EQ(otherHero->CurrentHealth(), 100);
        EXPECT_EQ(enemy->CurrentHealth() < enemyHealth, c.hurt == enemy);
        // Puts back the arrows that flew on, so that each case starts with none left over from the
        // one before.
        if (!isReturned) shot->ReturnToPool();
    }
}

TEST_F(WeaponsTest, AnEnemyArrowNeverHurtsAnotherEnemy) {
    Projectile* arrow = MakeProjectilePool();
    MakeHero();
    Character* archer = Enemy({0, 0, 0});
    Character* friendOfArcher = Enemy({0, 0, 2});
    rt.Frame(kFrame);
    BowWeapon* bow = MakeBow(*archer, *arrow, 1);
    // The archer has no attack manager that would hand the bow over, so the wielder is set
    // directly. The arrow takes its target layers from there.
    bow->Initialize(archer);
    auto* shot = ObjectPoolingManager::Instance()->GetObjectFromPoolAs<Projectile>(*arrow);
    shot->FireWithVelocity(bow, {0, 0, 5});
    shot->OnTriggerEnter(*friendOfArcher->GetComponent<engine::Collider>());
    // The same arrow goes on to the hero after meeting the friend, which shows that the friend did
    // not use it up. The default power of 1 leaves 99.
    shot->OnTriggerEnter(*hero->GetComponent<engine::Collider>());
    EXPECT_FLOAT_EQ(friendOfArcher->CurrentHealth(), 100);
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), 99) << "the archer's target layer is the player's";
}

TEST_F(WeaponsTest, AShotAtAPointRightAtTheBowFliesAlongHalfItsFacingAndReturnsAfterFiveSeconds) {
    Projectile* arrow = MakeProjectilePool();
    MakeHero();
    rt.Frame(kFrame);
    BowWeapon* bow = MakeBow(*hero, *arrow, 1);
    bow->Initialize(hero);
    auto* shot = ObjectPoolingManager::Instance()->GetObjectFromPoolAs<Projectile>(*arrow);
    shot->GetTransform().SetPosition({0, 5, 0});
    shot->GetTransform().SetForward({1, 0, 0});
    // The aim point is the arrow's own position, so the direction between them has length zero and
    // cannot be normalised. The arrow falls back on half its forward vector, which gives the
    // length 0.5 and, in the next frame, a speed of 5 along x.
    shot->FireWithVelocity(bow, {0, 5, 0});
    EXPECT_NEAR(glm::length(shot->FireDirection()), 0.5f, 1e-5f);
    rt.Frame(kFrame);
    EXPECT_NEAR(shot->Rigidbody()->Velocity().x, 5, 1e-4f);
    // With the frame above this makes about 4.82 s, short of the five seconds of life; the next
    // 0.3 s pass that limit.
    Run(4.8f);
    EXPECT_TRUE(shot->GetGameObject().IsActiveSelf());
    Run(0.3f);
    EXPECT_FALSE(shot->GetGameObject().IsActiveSelf());
}

// Ice joins only ice, and the knock-back pushes the target back along its own
// facing; both only while their features are unlocked.
TEST_F(WeaponsTest, IceAndKnockBackFollowTheirFeaturesAndIceJoinsOnlyIce) {
    Projectile* arrow = MakeProjectilePool();
    engine::GameObject* iceObject = rt.CreateObject("Ice");
    iceObject->SetActive(false);
    auto* iceTemplate = iceObject->AddComponent<StatusEffectSlowDown>();
    iceTemplate->totalDuration = 5;
    engine::GameObject* burnObject = rt.CreateObject("Burn");
    burnObject->SetActive(false);
    auto* burnTemplate = burnObject->AddComponent<StatusEffectContinuousDamage>();
    burnTemplate->totalDuration = 5;
    ObjectPoolingManager* manager = ObjectPoolingManager::Instance();
    // Growing the list keeps the arrow's pool at index 0 and adds one for each status effect.
    manager->ObjectPools.resize(3);
    manager->ObjectPools[1].poolObjectPrefab = iceObject;
    manager->ObjectPools[2].poolObjectPrefab = burnObject;
    iceTemplate->ManuallyValidate();
    burnTemplate->ManuallyValidate();

    UnlockableFeatureData ice, push;
    ice.SetId("Test_Ice");
    push.SetId("Test_Push");
    // Set on the template, from which the arrows in the pool are made, so the shots below act by
    // these features.
    arrow->iceFeatureData = &ice;
    arrow->iceStatusEffectPrefab = iceTemplate;
    arrow->explosiveFeatureData = &push;
    MakeHero();
    Character* plain = Enemy({0, 0, 4});
    Character* burning = Enemy({3, 0, 4});
    rt.Frame(kFrame);
    BowWeapon* bow = MakeBow(*hero, *arrow, 1);
    bow->Initialize(hero);
    auto* burn = manager->GetObjectFromPoolAs<StatusEffect>(*burnTemplate);
    // The first argument names the template an effect was made from. Prefab() returns it later,
    // which lets the test tell one kind of effect from another.
    burn->Initialize(burnTemplate, burning);
    rt.Frame(kFrame);
    ASSERT_EQ(burning->ActiveStatusEffects().size(), 1u);
    // Fires and hits at once without waiting for the flight, then runs one frame so that a new
    // status effect can appear on its target.
    auto shoot = [&](Character& target) {
        auto* shot = manager->GetObjectFromPoolAs<Projectile>(*arrow);
        shot->FireWithVelocity(bow, target.GetTransform().Position());
        shot->OnTriggerEnter(*target.GetComponent<engine::Collider>());
        rt.Frame(kFrame);
    };

    ice.SetAsLocked();
    push.SetAsLocked();
    shoot(*plain);
    EXPECT_TRUE(plain->ActiveStatusEffects().empty());
    EXPECT_FLOAT_EQ(plain->GetTransform().Position().z, 4);

    ice.SetAsUnlocked();
    push.SetAsUnlocked();
    shoot(*plain);
    ASSERT_EQ(plain->ActiveStatusEffects().size(), 1u);
    EXPECT_EQ(plain->ActiveStatusEffects()[0]->Prefab(), iceTemplate);
    // The enemy faces +z, so backward is toward smaller z: 4 becomes 3.75. Here that is toward the
    // shooter, which shows that the push follows the target's facing and not the arrow's path.
    EXPECT_NEAR(plain->GetTransform().Position().z, 4 - 0.25f, 1e-5f)
        << "back along its own facing";
    shoot(*plain);
    EXPECT_EQ(plain->ActiveStatusEffects().size(), 2u) << "one more ice on an iced target";
    shoot(*burning);
    // The one effect left is the burn from before, so both features being unlocked is not enough
    // for ice to join it.
    EXPECT_EQ(burning->ActiveStatusEffects().size(), 1u) << "a burning target gets no ice";
}

// --- Volleys --------------------------------------------------------------------

class WeaponsVolleyTest : public WeaponsTest {
protected:
    void Fire(int spawnPoints, bool isTriple, bool isRapid) {
        triple.SetId("Test_TripleFire");
        rapid.SetId("Test_RapidFire");
        // Both states are set outright, so a result depends neither on the default of a feature
        // nor on what an earlier test left.
        isTriple ? triple.SetAsUnlocked() : triple.SetAsLocked();
        isRapid ? rapid.SetAsUnlocked() : rapid.SetAsLocked();
        Projectile* arrow = MakeProjectilePool();
        auto* manager = MakeHero();
        Enemy({0, 0, 30});  // far beyond where an arrow goes in a second
        // The enemy stands at 30, outside the default radius of 10, and without a target no attack
        // would start.
        manager->detectRadius = 40;
        bow = MakeBow(*hero, *arrow, spawnPoints);
        bow->tripleFireFeatureData = &triple;
        bow->rapidFireFeatureData = &rapid;
        Arm(*manager, *bow);
        rt.Frame(kFrame);
        // Launches the first volley and returns without another frame, so the arrows still stand
        // exactly at their launch points.
        manager->ApplyAttack();
    }

    // Members and not locals of Fire, because the bow keeps pointers to them and is still used
    // after Fire has returned.
    UnlockableFeatureData triple;
    UnlockableFeatureData rapid;
    BowWeapon* bow = nullptr;
};

// Launch points per bow, with triple fire unlocked: every shot of the volley
// leaves, from the points there are (the bow itself with none).
class WeaponsFewSpawnPointsTest : public WeaponsVolleyTest,
                                  public ::testing::WithParamInterface<int> {};

TEST_P(WeaponsFewSpawnPointsTest, ATripleVolleyFiresAllThreeShots) {
    Fire(GetParam(), true, false);
    ASSERT_EQ(Flying().size(), 3u);
    // Exact comparison works because no frame has moved the arrows yet. Several arrows may share a
    // point: with one point all three have to leave from it.
    for (Projectile* p : Flying()) {
        bool isAtALaunchPoint =
            GetParam() == 0 && p->GetTransform().Position() == bow->GetTransform().Position();
        for (const auto& point : bow->projectileSpawnPoints)
            isAtALaunchPoint =
                isAtALaunchPoint || p->GetTransform().Position() == point->Position();
        EXPECT_TRUE(isAtALaunchPoint)
            << p->GetTransform().Position().x << " " << p->GetTransform().Position().z;
    }
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}

// Covers no point at all, fewer points than shots, and just enough.
INSTANTIATE_TEST_SUITE_P(SpawnPoints, WeaponsFewSpawnPointsTest, ::testing::Values(0, 1, 2, 3));

// Both counts are arrows in the air at that moment, so afterDelay includes the first volley.
struct VolleyCase {
    bool isTriple, isRapid;
    size_t atStrike, afterDelay;
};

class WeaponsVolleyCountTest : public WeaponsVolleyTest,
                               public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(WeaponsVolleyCountTest, ShotsAtTheStrikeAndAfterTheRapidFireDelay) {
    const VolleyCase& c = GetParam();
    Fire(3, c.isTriple, c.isRapid);
    EXPECT_EQ(Flying().size(), c.atStrike);
    Run(0.4f);
    EXPECT_EQ(Flying().size(), c.atStrike) << "the second volley waits 0.5 s";
    // Brings the time since the strike to 0.6 s, past the delay. The first arrows are still in
    // flight, as the enemy is out of their reach until then.
    Run(0.2f);
    EXPECT_EQ(Flying().size(), c.afterDelay);
}

// Triple fire multiplies a volley by three and rapid fire repeats it once, so both together give 3
// at the strike and 3 + 3 = 6 after the delay.
INSTANTIATE_TEST_SUITE_P(Features, WeaponsVolleyCountTest,
                         ::testing::Values(VolleyCase{false, false, 1, 1},
                                           VolleyCase{true, false, 3, 3},
                                           VolleyCase{false, true, 1, 2},
                                           VolleyCase{true, true, 3, 6}));

TEST_F(WeaponsVolleyTest, TheSecondVolleyLeavesFromTheFirstVolleysPosesAfterTheBowMoved) {
    Fire(3, true, true);
    std::vector<Vector3> first;
    for (Projectile* p : Flying()) first.push_back(p->GetTransform().Position());
    hero->GetTransform().SetPosition({10, 0, 0});
    // Clears the first volley away, so that the arrows found later can only be the second one.
    for (Projectile* p : Flying()) p->ReturnToPool();
    Run(0.55f);
    std::vector<Projectile*> second = Flying();
    ASSERT_EQ(second.size(), 3u);
    // Arrows from the remembered poses start within 0.3 of x = 0, while the moved bow would launch
    // them between 9.7 and 10.3. The limit of 2 tells the two apart and leaves room for a short
    // flight.
    for (Projectile* p : second)
        EXPECT_LT(p->GetTransform().Position().x, 2) << "not from the moved bow";
}

// --- The hero ----------------------------------------------------------------------

class HeroWeaponsTest : public WeaponsTest {
protected:
    // Like MakeFighter and MakeHero in one, but with a Player and its own kind of manager. It
    // fills hero as well, so that code written for the base fixture finds the same character.
    PlayerWeaponsAttackManager* MakePlayer() {
        engine::GameObject* go = rt.CreateObject("Player");
        go->SetActive(false);
        go->SetLayer(kPlayerLayer);
        go->AddComponent<engine::SphereCollider>();
        go->AddComponent<HealthController>()->maxHealth = 100;
        player = go->AddComponent<Player>();
        player->targetLayer = Mask(kEnemyLayer);
        auto* manager = go->AddComponent<PlayerWeaponsAttackManager>();
        go->SetActive(true);
        hero = player;
        return manager;
    }

    Player* player = nullptr;
};

TEST_F(HeroWeaponsTest, TheWeaponIsPutAwayThreeSecondsAfterTheLastAttackOnceNoTargetLives) {
    auto* manager = MakePlayer();
    Character* enemy = Enemy({0, 0, 3});
    SwordWeapon* sword = MakeSword(*player);
    Arm(*manager, *sword);
    rt.Frame(kFrame);
    ASSERT_EQ(manager->LastTarget(), enemy);
    EXPECT_TRUE(player->IsInAttackMode()) << "what spend areas, harvesting and detect areas read";
    enemy->KillForcefully();
    // Stops short of the three seconds since the last attack, and the next 0.3 s pass them. The
    // enemy is dead, so no new attack starts the time again.
    Run(2.8f);
    EXPECT_TRUE(manager->IsInAttackMode());
    Run(0.3f);
    EXPECT_FALSE(manager->IsInAttackMode());
    EXPECT_FALSE(player->IsInAttackMode());
    EXPECT_FALSE(sword->GetGameObject().IsActiveSelf());
}

TEST_F(HeroWeaponsTest, SpaceTakesTheWeaponOutForThreeSecondsWithoutATargetAndPutsItAway) {
    auto* manager = MakePlayer();
    SwordWeapon* sword = MakeSword(*player);
    rt.Frame(kFrame);
    manager->SetWeapon(sword);
    Run(5.0f);  // long after the start, when no attack ever happened
    // Holds the key for one frame and releases it for the next, so that each call is seen as a new
    // press and not as a key still held.
    auto press = [&] {
        engine::InputService::Current().FeedKey(engine::Key::Space, true);
        rt.Frame(kFrame);
        engine::InputService::Current().FeedKey(engine::Key::Space, false);
        rt.Frame(kFrame);
    };
    press();
    EXPECT_TRUE(manager->IsInAttackMode());
    Run(2.8f);
    EXPECT_TRUE(sword->GetGameObject().IsActiveSelf()) << "out for a while though nothing is near";
    Run(0.3f);
    EXPECT_FALSE(manager->IsInAttackMode());
    press();
    ASSERT_TRUE(manager->IsInAttackMode());
    // Comes right after the last press, so the weapon goes away because of the key and not because
    // the three seconds are over.
    press();
    EXPECT_FALSE(manager->IsInAttackMode()) << "a second press puts it away";
    player->KillForcefully();
    press();
    EXPECT_FALSE(manager->IsInAttackMode()) << "never for a dead hero";
}

TEST_F(HeroWeaponsTest, DeathPutsTheWeaponAwayAndADeadHeroCannotTakeItOut) {
    auto* manager = MakePlayer();
    Enemy({0, 0, 3});
    SwordWeapon* sword = MakeSword(*player);
    Arm(*manager, *sword);
    ASSERT_TRUE(manager->IsInAttackMode());
    player->KillForcefully();
    // No frame has run since the death, so the weapon must be put away at once and not at the next
    // update.
    EXPECT_FALSE(manager->IsInAttackMode());
    EXPECT_FALSE(sword->GetGameObject().IsActiveSelf());
    manager->SwitchToAttackMode();
    EXPECT_FALSE(manager->IsInAttackMode());
}

// --- Music --------------------------------------------------------------------------

constexpr float kThemeVolume = 0.6f;

// The game manager with its camera and audio managers and their two music loops.
class WeaponsMusicTest : public WeaponsTest {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        engine::GameObject* gmObject = rt.CreateObject("Game Manager");
        // The whole tree is built under an inactive root, so the managers wake together, with the
        // camera and both music sources already in place.
        gmObject->SetActive(false);
        gmObject->AddComponent<GameManager>();
        engine::GameObject* cm = rt.CreateObject("Camera Manager", &gmObject->GetTransform());
        cm->AddComponent<CameraManager>();
        engine::GameObject* camera = rt.CreateObject("Main Camera", &cm->GetTransform());
        camera->AddComponent<engine::Camera>();
        camera->AddComponent<engine::CameraBrain>();
        engine::GameObject* am = rt.CreateObject("Audio Manager", &gmObject->GetTransform());
        audio = am->AddComponent<AudioManager>();
        main = MakeMusic(am, "Main Music");
        fight = MakeMusic(am, "Fight Music");
        audio->bgMainMusicSource = main;
        audio->bgFightMusicSource = fight;
        gmObject->SetActive(true);
        rt.Frame(kFrame);
        // The same 2.1 s that the tests give a change of theme, so that they begin with settled
        // volumes.
        Run(2.1f);
    }
    engine::AudioSource* MakeMusic(engine::GameObject* parent, const char* name) {
        auto* s =
            rt.CreateObject(name, &parent->GetTransform())->AddComponent<engine::AudioSource>();
        s->loop = true;
        // The level set here is the one a theme has to come back to after a switch.
        s->volume = kThemeVolume;
        return s;
    }

    AudioManager* audio = nullptr;
    engine::AudioSource* main = nullptr;
    engine::AudioSource* fight = nullptr;
};

TEST_F(WeaponsMusicTest, SwitchingToAttackModeEveryFrameSwitchesTheMusicOnce) {
    auto* manager = MakeHero();
    rt.Frame(kFrame);
    // Something else (a story moment) brings the main theme back mid-fight.
    manager->SwitchToAttackMode();
    Run(1.0f);
    // Changes the music while the manager stays in attack mode, so theme and mode now disagree on
    // purpose.
    audio->SwitchBackgroundMusicToMain();
    for (int i = 0; i < static_cast<int>(2.1f / kFrame); ++i) {
        // The manager is already in attack mode, so these calls must do nothing. If each one asked
        // for the fight theme again, the main theme could not climb back to 0.6 within the loop.
        manager->SwitchToAttackMode();  // an attacker area, every frame
        rt.Frame(kFrame);
    }
    EXPECT_NEAR(main->volume, kThemeVolume, 1e-4) << "no new fight fade without a change of mode";
    manager->SwitchToDefaultMode();
    manager->SwitchToAttackMode();
    Run(2.1f);
    EXPECT_NEAR(fight->volume, kThemeVolume, 1e-4) << "a real change switches again";
}

TEST_F(WeaponsMusicTest, ATowerAlwaysAttackingLeavesTheMusicAlone) {
    MakeHero<BuildingWeaponAttackManager>();
    // A tower is in attack mode from its first frame, so if it touched the music like a fighter
    // does, the fight theme would have taken over by now.
    Run(2.1f);
    EXPECT_EQ(audio->CurrentMusicTheme(), AudioManager::MusicTheme::Main);
    EXPECT_NEAR(main->volume, kThemeVolume, 1e-4);
}

}  // namespace

// --- The shipped hero ---------------------------------------------------------------

namespace {

// The hero prefab as the levels place it, on a floor, with a dummy enemy in
// front and the arrow's pool: its own animation drives the strikes.
class ShippedHeroWeaponsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::GameObject* floor = rt.CreateObject("Floor");
        floor->SetLayer(kGroundLayer);
        // The box is 1 thick, so a centre at -0.5 puts the walking surface at y = 0.
        floor->GetTransform().SetPosition({0, -0.5f, 0});
        floor->AddComponent<engine::BoxCollider>()->size = {40, 1, 40};
        engine::GameObject* pools = rt.CreateObject("Pools");
        pools->SetActive(false);
        auto* manager = pools->AddComponent<ObjectPoolingManager>();
        manager->ObjectPools.resize(1);
        // Loaded from the shipped content and not built by hand, because the hero's own bow takes
        // its arrows from this pool.
        arrowTemplate = engine::PrefabLibrary::Load("prefabs/Arrow");
        manager->ObjectPools[0].poolObjectPrefab = arrowTemplate;
        pools->SetActive(true);
        // The sword comes from the equipment: the starting inventory holds it
        // and the inventory screen's weapon slot takes it on the first start.
        engine::GameObject* inventory = rt.CreateObject("Inventory");
        inventory->SetActive(false);
        inventory->AddComponent<InventoryManager>()->startingInventory = {{"WoodenSword", 1, 1}};
        inventory->SetActive(true);
        engine::GameObject* slot = rt.CreateObject("Weapon Slot");
        // The slot is never switched on, like a screen the player has not opened, and the sword
        // must still reach the hero's hand.
        slot->SetActive(false);
        slot->AddComponent<engine::RectTransform>();
        slot->AddComponent<UIElementSlot>()->slotType = ItemTypes::Weapon;
        slot->AddComponent<InventoryEquipmentSlot>()->equipmentSlotNo = 0;
        engine::GameObject* templ = engine::PrefabLibrary::Load("prefabs/Hero");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use these
        // pointers without checking them again.
        ASSERT_NE(templ, nullptr);
        hero = rt.Instantiate(*templ)->GetComponent<Player>();
        ASSERT_NE(hero, nullptr);
        weapons = hero->GetGameObject().GetComponent<PlayerWeaponsAttackManager>();
        ASSERT_NE(weapons, nullptr);
        engine::GameObject* dummy = rt.CreateObject("Raider");
        dummy->SetActive(false);
        dummy->SetLayer(kEnemyLayer);
        dummy->GetTransform().SetPosition({0, 0.5f, 1.6f});
        dummy->AddComponent<engine::SphereCollider>();
        // Enough health to outlive the blows of the tests, so that it stays a valid target
        // throughout.
        dummy->AddComponent<HealthController>()->maxHealth = 1000;
        enemy = dummy->AddComponent<Character>();
        dummy->SetActive(true);
        Run(0.2f);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) rt.Frame(kFrame);
    }

    // Declared before the runtime, so it exists before anything is loaded and is destroyed after
    // the runtime is gone.
    testsupport::ShippedContentRoot content;
    engine::Runtime rt;
    engine::GameObject* arrowTemplate = nullptr;
    Player* hero = nullptr;
    PlayerWeaponsAttackManager* weapons = nullptr;
    Character* enemy = nullptr;
};

TEST_F(ShippedHeroWeaponsTest, TheHeroHoldsASwordWhoseSwingsHurtTheEnemyInFront) {
    SwordWeapon* sword = weapons->CurrentSwordWeapon();
    ASSERT_NE(sword, nullptr) << "the sword is in hand from the start";
    EXPECT_FALSE(sword->GetGameObject().IsActiveSelf());
    EXPECT_EQ(hero->GetWeaponsAttackManager(), weapons);
    weapons->SwitchToAttackMode();
    EXPECT_TRUE(sword->GetGameObject().IsActiveSelf());
    // No strike is called by hand here; the swings of the hero's own animation have to do the
    // damage.
    Run(2.0f);
    EXPECT_EQ(weapons->LastTarget(), enemy);
    EXPECT_LT(enemy->CurrentHealth(), 1000 - 10) << "more than one swing in two seconds";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), hero->MaxHealth());
}

TEST_F(ShippedHeroWeaponsTest, TheAnimationEventsReachOnlyTheKindOfWeaponThatIsCurrent) {
    auto* handler = hero->GetGameObject().GetComponentInChildren<PlayerAnimationEventHandler>(true);
    ASSERT_NE(handler, nullptr);
    // Expects the handler to know every event sent, even one meant for a weapon that is not in
    // hand. Such an event is accepted but has no effect.
    auto fire = [&](const char* name, float value = 0) {
        engine::AnimationEvent e;
        e.functionName = name;
        e.floatParameter = value;
        EXPECT_TRUE(handler->OnAnimationEvent(e)) << name;
    };
    SwordWeapon* sword = weapons->CurrentSwordWeapon();
    // The argument includes inactive objects; the bow is not in hand and would not be found
    // without it.
    auto* bow = hero->GetGameObject().GetComponentInChildren<BowWeapon>(true);
    ASSERT_NE(bow, nullptr);
    weapons->SwitchToAttackMode();
    fire("OnEnableSwordTrail");
    fire("OnEnableSwordTriggerDamageCheck");
    EXPECT_TRUE(sword->trail->IsActiveSelf());
    EXPECT_TRUE(sword->IsCheckingTriggerDamage());
    fire("OnBowRopeHold");
    EXPECT_FALSE(bow->IsRopeAttached()) << "the bow is not current";
    fire("OnDisableSwordTriggerDamageCheck");
    EXPECT_FALSE(sword->IsCheckingTriggerDamage());
    fire("OnDisableSwordTrail");
    EXPECT_FALSE(sword->trail->IsActiveSelf());
    fire("OnSetWeaponDamageMultiplier", 1.5f);
    EXPECT_FLOAT_EQ(weapons->DamageMultiplier(), 1.5f);

    weapons->SetWeapon(bow);
    weapons->SwitchToAttackMode();
    fire("OnBowRopeHold");
    EXPECT_TRUE(bow->IsRopeAttached());
    // At rest the rope is a straight line between two ends; drawing it adds the attach point in
    // the middle.
    EXPECT_EQ(bow->rope->PositionCount(), 3) << "drawn back through the attach point";
    fire("OnBowRopeRelease");
    EXPECT_EQ(bow->rope->PositionCount(), 2);
    // Starts an attack directly, without a frame. The manager stays busy until the event below
    // reports that the animation has got far enough.
    weapons->DoAttackAgainstTarget(enemy);
    EXPECT_FALSE(weapons->IsReadyToNextAttack());
    fire("OnReadyToNextAttack");
    EXPECT_TRUE(weapons->IsReadyToNextAttack());
}

TEST_F(ShippedHeroWeaponsTest, TheHerosBowShootsPooledArrowsThatHitTheEnemy) {
    auto* bow = hero->GetGameObject().GetComponentInChildren<BowWeapon>(true);
    ASSERT_NE(bow, nullptr);
    weapons->SetWeapon(bow);
    EXPECT_EQ(weapons->CurrentBowWeapon(), bow);
    // Moves the enemy from 1.6 to 5 units away, so that an arrow has to cover the distance.
    enemy->GetTransform().SetPosition({0, 0.5f, 5});
    weapons->SwitchToAttackMode();
    Run(2.0f);
    EXPECT_LT(enemy->CurrentHealth(), 1000) << "an arrow flew the five units and hit";
    EXPECT_FLOAT_EQ(hero->CurrentHealth(), hero->MaxHealth());
    // One arrow that hits could hide others that were never launched, so the log is searched for
    // that error as well.
    EXPECT_FALSE(engine::Log::Contains("the shot is not fired", engine::LogLevel::Error));
}

}  // namespace
