/*
 * Takes one ship from open water to a finished landing, in one direction only. Start picks the
 * tower as target; Update then steers with SailOn and looks for land with ProbeForLand each frame
 * until a ray hits. The hit point is left in _islandHitPos, and on the next Update the Land
 * sequence starts, which reads that point and hands each spawned enemy to LandOne. Two flags, set
 * in order and never cleared here, keep the stages from running twice.
 */
#include "game/enemy_wave/invade/EnemyInvaderShip.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "engine/world/navigation/Navigation.h"
#include "engine/world/physics/Physics.h"
#include "engine/world/tween/Tweens.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/enemy_wave/Enemy.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/ship/Ship.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyInvaderShip)

void EnemyInvaderShip::Reflect(engine::TypeBuilder& t) {
    t.Field("ship", &EnemyInvaderShip::ship)
        .Field("destinationSetRepeatSpan", &EnemyInvaderShip::destinationSetRepeatSpan)
        .Field("islandCheckLayer", &EnemyInvaderShip::islandCheckLayer)
        .Field("landCheckDistance", &EnemyInvaderShip::landCheckDistance)
        .Field("enemyPrefab", &EnemyInvaderShip::enemyPrefab)
        .Field("enemiesCountRange", &EnemyInvaderShip::enemiesCountRange);
}

void EnemyInvaderShip::Start() {
    LevelController* level = LevelController::Current();
    CenterTowerBuilding* tower = level ? level->GetCenterTowerBuilding() : nullptr;
    // Without a target SailOn returns before setting a course, but ProbeForLand still checks ahead
    // of the bow.
    _initialTarget = tower ? tower->GetDamageable() : nullptr;
    if (!ship) ship = GetComponent<Ship>();
    if (!_initialTarget)
        engine::Log::Warning("EnemyInvaderShip '" + GetGameObject().Name() +
                             "': the level has no centre tower; the ship stays where it is");
}

void EnemyInvaderShip::Update() {
    // This flag means the landing has been started, not finished: Land goes on over later frames
    // by itself while Update stays idle.
    if (_isSpawnedEnemies) return;
    // The landing starts one Update after land was found. The flag is set before the sequence
    // starts, so no later frame can start a second one.
    if (_isReachedAnIsland) {
        _isSpawnedEnemies = true;
        StartSequence(Land());
        return;
    }
    SailOn();
    if (ProbeForLand()) {
        _isReachedAnIsland = true;
        // Dropping the path and stopping holds the ship at the shore. SailOn is not called again
        // once land is found, so no new course undoes this.
        if (engine::NavMeshAgent* agent = ship ? ship->Agent() : nullptr;
            agent && agent->IsInCrowd()) {
            agent->ResetPath();
            agent->SetIsStopped(true);
        }
    }
}

void EnemyInvaderShip::SailOn() {
    // The timer starts at 0, so the first call tries to set a course at once. With a span of 1 and
    // frames of 0.25 s, four calls count down to 0 and the fifth sets the course again.
    if (_destinationSetRepeatTimeLeft > 0) {
        _destinationSetRepeatTimeLeft -= engine::Time::DeltaTime();
        return;
    }
    Damageable* target = _initialTarget.Get();
    engine::NavMeshAgent* agent = ship ? ship->Agent() : nullptr;
    // An agent that has not joined the water mesh yet tries again next frame.
    if (!target || !agent || !agent->IsInCrowd() || !agent->IsOnNavMesh()) return;
    // Rearmed only past the checks above; a failed try leaves the timer spent, which is what makes
    // the next frame try again.
    _destinationSetRepeatTimeLeft = destinationSetRepeatSpan;
    // The tower stands on land: the course is the water nearest to it.
    const engine::Vector3 towerAt = target->GetTransform().Position();
    engine::NavMeshHit shore;
    const bool isFound =
        engine::Navigation::SamplePosition(engine::NavMeshKind::Water, towerAt, shore,
                                           kCourseSearchRange, engine::Navigation::kAllAreas);
    // If no water lies within the search range, the tower's own position is given as the
    // destination.
    agent->SetDestination(isFound ? shore.position : towerAt);
}

bool EnemyInvaderShip::ProbeForLand() {
    const engine::Transform& at = ship ? ship->GetTransform() : GetTransform();
    if (ProbeForLandToward(at.Forward())) return true;
    // At its course's end the ship may lie along the shore, its bow to open
    // water: the land is looked for toward the tower then, or it never lands.
    engine::NavMeshAgent* agent = ship ? ship->Agent() : nullptr;
    const Damageable* target = _initialTarget.Get();
    // The remaining distance is used only when a path exists and is no longer being worked out.
    // Until arrival, only the probe along the bow counts.
    if (!target || !agent || !agent->IsInCrowd() || !agent->HasPath() || agent->PathPending() ||
        agent->RemainingDistance() > kArrivedDistance)
        return false;
    engine::Vector3 toward = target->GetTransform().Position() - at.Position();
    toward.y = 0;
    // Directly above or below the target the flat direction has almost no length, and normalizing
    // it would divide by zero.
    if (glm::length(toward) < 0.001f) return false;
    return ProbeForLandToward(glm::normalize(toward));
}

bool EnemyInvaderShip::ProbeForLandToward(const engine::Vector3& direction) {
    const engine::Transform& at = ship ? ship->GetTransform() : GetTransform();
    // With the default distance of 1 and a ship at height 0, the ray starts at height 1, one unit
    // along the direction, and reaches down to height -9.
    const engine::Vector3 origin =
        at.Position() + engine::Vector3(0, kLandProbeHeight, 0) + direction * landCheckDistance;
    engine::Physics::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vector3(0, -1, 0), hit, kLandProbeLength,
                                  islandCheckLayer, engine::QueryTriggerInteraction::Ignore))
        return false;
    // Written only on a hit, so a miss leaves the earlier point untouched.
    _islandHitPos = hit.point;
    return true;
}

engine::Sequence EnemyInvaderShip::Land() {
    co_await engine::WaitSeconds{kLandingDelay};
    const Enemy* prefab = enemyPrefab.Get();
    // The landing is not tried again after this, since Update has already marked it as started.
    if (!prefab) {
        engine::Log::Error("EnemyInvaderShip '" + GetGameObject().Name() +
                           "' has no enemyPrefab; it lands no one");
        co_return;
    }
    const engine::Transform& at = ship ? ship->GetTransform() : GetTransform();
    // The default range {4, 6} gives 4 or 5 enemies. When y is not above x, as in {4, 4}, the
    // count is simply x and no random number is drawn.
    const int count =
        enemiesCountRange.y > enemiesCountRange.x
            ? engine::Random::Current().Range(enemiesCountRange.x, enemiesCountRange.y)
            : enemiesCountRange.x;
    engine::Vector3 landingPoint = _islandHitPos + at.Forward();
    // Each pass is one attempt and takes one frame. A search that finds no point still uses up its
    // pass, so fewer enemies than count may land.
    for (int i = 0; i < count; ++i) {
        engine::Vector3 found;
        // The party spreads out step by step along the shore.
        if (NavmeshExtensions::RandomPoint(landingPoint, kLandingSearchRange, found,
                                           kLandingSearchMinRange,
                                           engine::Navigation::kWalkableAreas)) {
            // The found point becomes the centre of the next search, so the party drifts along
            // instead of crowding round the first spot.
            landingPoint = found;
            // The copy becomes a sibling of this object rather than its child, so it is not
            // carried along by this object's transform.
            engine::GameObject* copy = engine::Runtime::Current().Instantiate(
                prefab->GetGameObject(), landingPoint, engine::LookRotation(at.Forward()),
                GetTransform().Parent());
            if (Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr)
                LandOne(*enemy, landingPoint);
        }
        co_await engine::NextFrame{};
    }
}

void EnemyInvaderShip::LandOne(Enemy& enemy, const engine::Vector3& landingPoint) {
    engine::GameObject& go = enemy.GetGameObject();
    go.SetActive(true);
    engine::NavMeshAgent* agent = enemy.Agent();
    // While the tween moves the body, the agent must not write the position as well; the
    // completion callback gives control back.
    if (agent) agent->SetUpdatePosition(false);
    engine::Transform& transform = enemy.GetTransform();
    const engine::Transform& from = ship ? ship->GetTransform() : GetTransform();
    // The copy was created at the landing point; it is put back at the ship so the jump starts
    // from there.
    transform.SetPosition(from.Position());
    engine::Tweens::Scale(transform, kJumpScale, kScaleDuration);
    const engine::Vector3 to = landingPoint + engine::Random::Current().InsideUnitSphere();
    engine::Ref<Enemy> landed = &enemy;
    engine::Ref<Damageable> target = _initialTarget;
    // Counted as the jump begins, before the enemy touches the ground.
    ++_landedEnemyCount;
    // The callback holds its own refs and not this object, so it does not need the ship to outlive
    // the jump. An enemy gone by then is skipped.
    engine::Tweens::Jump(transform, to, kJumpPower, 1, kJumpDuration)
        .SetEase(engine::Ease::InSine)
        .OnComplete([landed, target] {
            Enemy* e = landed.Get();
            if (!e) return;
            if (engine::NavMeshAgent* a = e->Agent()) {
                // Control returns to the agent first, then Warp sets it where the jump ended.
                // Initialize comes last, once the agent is in place.
                a->SetUpdatePosition(true);
                if (a->IsInCrowd()) a->Warp(e->GetTransform().Position());
            }
            engine::Tweens::Scale(e->GetTransform(), 1.0f, kScaleDuration)
                .SetEase(engine::Ease::OutBack);
            e->Initialize(target.Get(), false);
        });
}

}  // namespace game
