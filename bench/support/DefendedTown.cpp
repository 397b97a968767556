/*
 * Builds a town under attack as a repeatable benchmark scene. The constructor seeds the random
 * generator, sets the wave size, adds the arrow pools, the towers and the villagers, and runs one
 * second of frames. Pools must come before towers, because AddTower hands each bow the projectile
 * that AddPools stored in _arrow. After that StartWave ends the wave timer, the caller steps the
 * frames, and the counting methods read their numbers from the live scene.
 */
#include "bench/support/DefendedTown.h"

#include <cmath>
#include <string>

#include "bench/support/VillagerController.h"
#include "bench/support/VillagerController.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/world/animation/Animator.h"
#include "game/building/BuildingWeaponAttackManager.h"
#include "game/damageables/Character.h"
#include "game/equipment/BowWeapon.h"
#include "game/equipment/Projectile.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/Villager.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace benchsupport {

namespace {

using testing_game::WaveTown;

constexpr float kTowerDefenceRadius = 18;  // the attack manager halves it
constexpr float kTowerDamage = 1;          // raiders have 10 health
// With 9 m of reach, an inner tower covers about 9 to 27 m from the centre along its own direction
// and an outer one 21 to 39 m. The two bands overlap, and raiders spawning at 45 m start outside
// both.
constexpr float kInnerRing = 18;
constexpr float kOuterRing = 30;

}  // namespace

// The header declares _quiet ahead of _controller and town, so the console is off before either of
// them is built.
DefendedTown::QuietConsole::QuietConsole() {
    engine::Log::SetConsoleEnabled(false);
}

// Members are destroyed in reverse order of declaration, so _controller outlives town, whose
// animators are given its raw pointer.
DefendedTown::DefendedTown(const Options& options)
    : _controller(MakeVillagerController()),
      town(WaveTown::Options{.spawnPoints = 8, .spawnRadius = 45, .towerHealth = 1e30f}) {
    town.rt.GetRandom().Seed(11);
    town.enemyCount.valuesByLevel = {static_cast<float>(options.enemies)};
    town.bossCount.valuesByLevel = {3};
    // Without towers no bow needs an arrow, so the prefab loads are skipped and _arrow stays null.
    if (options.towers > 0) AddPools();
    for (int i = 0; i < options.towers; ++i) AddTower(i, options.towers);
    for (int i = 0; i < options.villagers; ++i) AddVillager(i);
    // Settle: the villagers find their shelter and start wandering, the
    // towers take up their bows.
    town.Run(1);
}

// The body runs before the members are destroyed, so the console is already back on while town is
// torn down.
DefendedTown::~DefendedTown() {
    engine::Log::SetConsoleEnabled(true);
}

void DefendedTown::StartWave() {
    town.waves->FinishTheWaveTimer();
}

int DefendedTown::SpawnedEnemies() const {
    return town.waves->LastSpawnedWaveEnemiesCount();
}

int DefendedTown::Villagers() const {
    return static_cast<int>(game::GlobalNPCManager::Instance()->Villagers().size());
}

int DefendedTown::ArrowsInFlight() const {
    return static_cast<int>(town.rt.FindObjectsOfType<game::Projectile>().size());
}

// A raider with 10 health hit for 1 at a time counts from its first hit to its ninth and drops out
// with the tenth, so the number can fall as well as rise.
int DefendedTown::HurtEnemies() const {
    int hurt = 0;
    for (const game::Enemy* e : town.WaveEnemies())
        if (e->IsAlive() && !e->IsMaxHealth()) ++hurt;
    return hurt;
}

void DefendedTown::AddPools() {
    engine::GameObject* arrow = engine::PrefabLibrary::Load("prefabs/Arrow");
    engine::GameObject* number = engine::PrefabLibrary::Load("prefabs/WorldTextEffect");
    if (!arrow || !number) return;
    _arrow = arrow->GetComponent<game::Projectile>();
    engine::GameObject* pools = town.rt.CreateObject("Object Pools");
    // Switched off while the pool list is filled in, so the manager does not become active before
    // both entries hold their prefab.
    pools->SetActive(false);
    auto* manager = pools->AddComponent<game::ObjectPoolingManager>();
    manager->ObjectPools.resize(2);
    manager->ObjectPools[0].poolObjectPrefab = number;
    manager->ObjectPools[1].poolObjectPrefab = arrow;
    pools->SetActive(true);
}

// With 30 towers, half is 15: indices 0 to 14 stand on the inner ring 24 degrees apart, and index
// 15 becomes slot 0 of the outer ring at 12 degrees. An odd count puts the extra tower inside, so
// 5 gives 3 and 2. onRing cannot be zero here, since an index reaches the outer ring only when
// count exceeds half.
void DefendedTown::AddTower(int index, int count) {
    // Half on each ring, the outer ring turned half a step.
    const int half = (count + 1) / 2;
    const bool isInner = index < half;
    const int onRing = isInner ? half : count - half;
    const int slot = isInner ? index : index - half;
    const float angle =
        6.2831853f * (static_cast<float>(slot) + (isInner ? 0 : 0.5f)) / static_cast<float>(onRing);
    const float ring = isInner ? kInnerRing : kOuterRing;

    engine::GameObject* object = town.rt.CreateObject("Tower " + std::to_string(index));
    // The tower stays inactive until its body, bow and attack manager are all wired together, and
    // is switched on as the last step.
    object->SetActive(false);
    object->SetLayer(WaveTown::kBuildingLayer);
    object->GetTransform().SetPosition(
        engine::Vector3(ring * std::cos(angle), 0, ring * std::sin(angle)));
    object->AddComponent<engine::SphereCollider>()->radius = 1;
    object->AddComponent<game::HealthController>()->maxHealth = 1e30f;
    auto* body = object->AddComponent<game::Character>();
    // targetLayer is a bit mask, so the layer number has to be shifted into its bit.
    body->targetLayer = 1u << WaveTown::kEnemyLayer;
    body->damagePower = kTowerDamage;

    engine::GameObject* turret = town.rt.CreateObject("Turret", &object->GetTransform());
    turret->GetTransform().SetLocalPosition(engine::Vector3(0, 3, 0));
    engine::GameObject* head = town.rt.CreateObject("Head", &turret->GetTransform());
    engine::GameObject* bowObject = town.rt.CreateObject("Bow", &head->GetTransform());
    bowObject->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0.35f));
    engine::GameObject* point = town.rt.CreateObject("Arrow Point", &bowObject->GetTransform());
    point->GetTransform().SetLocalPosition(engine::Vector3(0, 0, 0.25f));
    auto* bow = bowObject->AddComponent<game::BowWeapon>();
    bow->projectilePrefab = _arrow;
    bow->projectileSpawnPoints.emplace_back(&point->GetTransform());

    auto* manager = turret->AddComponent<game::BuildingWeaponAttackManager>();
    // The tower's fighter turns to face its target, its head tilts.
    manager->xAxisTransform = &head->GetTransform();
    manager->rotationSpeed = 6;
    manager->attackCooldown = 1.2f;
    // Passing 18 gives a defended radius of 9 m, because the manager halves the value.
    manager->SetTowerRadius(kTowerDefenceRadius);
    _towers.push_back(manager);
    object->SetActive(true);
}

// Villagers start on a grid 0.6 m apart, 40 to a row, from the corner at (-12, -12). Villager 85
// is column 5 of row 2, which puts it at x = -9 and z = -10.8.
void DefendedTown::AddVillager(int i) {
    engine::GameObject* object = town.rt.CreateObject("Villager");
    object->GetTransform().SetPosition(engine::Vector3(0.6f * static_cast<float>(i % 40) - 12, 0,
                                                       0.6f * static_cast<float>(i / 40) - 12));
    object->AddComponent<game::HealthController>()->maxHealth = 10;
    auto* agent = object->AddComponent<engine::NavMeshAgent>();
    agent->radius = 0.35f;
    agent->speed = 2.5f;
    engine::GameObject* model = town.rt.CreateObject("Model", &object->GetTransform());
    // All villagers share the one controller, which this object owns.
    model->AddComponent<engine::Animator>()->controller = _controller.get();
    model->AddComponent<game::AnimatorHandler>();
    object->AddComponent<game::Villager>()->agent = agent;
}

}  // namespace benchsupport
