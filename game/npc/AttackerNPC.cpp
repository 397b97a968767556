/*
 * Drives a fighting NPC: each ManualUpdate chases or attacks the current target, or else searches
 * for one and, finding none, wanders or turns to the center tower. The steps share _currentTarget:
 * CheckPossibleTargets picks it, ChaseTarget follows or drops it, and DoAttack hits it when the
 * animation reports the blow. Until Initialize has run, the NPC only waits. ManualStart records
 * the home position and connects the attack event.
 */
#include "game/npc/AttackerNPC.h"

#include <algorithm>
#include <span>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/physics/Physics.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/AttackerNPCInitializeArea.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/player/NPCAnimationEventHandler.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(AttackerNPC)

void AttackerNPC::Reflect(engine::TypeBuilder& t) {
    NPC::Reflect(t);
    t.Field("detectRange", &AttackerNPC::detectRange)
        .Field("attackRange", &AttackerNPC::attackRange)
        .Field("walkAroundRandomlyIfThereIsNoAnyTarget",
               &AttackerNPC::walkAroundRandomlyIfThereIsNoAnyTarget)
        .Field("onlyWalkAroundStartingPosition", &AttackerNPC::onlyWalkAroundStartingPosition)
        .Field("walkAroundRadius", &AttackerNPC::walkAroundRadius)
        .Field("idleDurationRange", &AttackerNPC::idleDurationRange)
        .Field("focusDurationAfterGotDamage", &AttackerNPC::focusDurationAfterGotDamage)
        .Field("audioSource", &AttackerNPC::audioSource)
        .Field("attackSound", &AttackerNPC::attackSound);
}

void AttackerNPC::Initialize(Damageable* initialTarget, bool isWaveMember) {
    _isWaveMember = isWaveMember;
    _currentTarget = initialTarget;
    // A wave marches on its target however far it is.
    _stopIfTargetOutSideOfTheRange = !isWaveMember;
    // Lets ManualUpdate past its waiting state. A null target is fine, as the next update searches
    // for one.
    _isReady = true;
}

AttackerNPCInitializeArea* AttackerNPC::InitializeArea() const {
    return _initializeArea.Get();
}

void AttackerNPC::SetInitializeArea(AttackerNPCInitializeArea* area) {
    _initializeArea = area;
}

void AttackerNPC::ManualStart() {
    // The NPC start announces it to the manager.
    NPC::ManualStart();
    // Kept as the centre for wandering when onlyWalkAroundStartingPosition is set.
    _startingPos = GetTransform().Position();
    // Damage is dealt on the animation's event and not by the update loop, which only sets the
    // attacking status and flag.
    if (auto* handler = GetGameObject().GetComponentInChildren<NPCAnimationEventHandler>(true))
        SubscribeWhileAlive(handler->OnAttacked, [this] { DoAttack(); });
}

void AttackerNPC::GetHit(float damage, engine::Transform* damageResourcePoint) {
    NPC::GetHit(damage, damageResourcePoint);
    // Read by IsLeashedFrom: a guard hit at 10 s with a focus duration of 3 s may go after a
    // player outside its camp until 13 s.
    _lastDamageGotTime = engine::Time::TimeSinceStart();
}

void AttackerNPC::Died() {
    // ManualUpdate returns before it sets this flag once the NPC is no longer alive, so the flag
    // has to be cleared here.
    SetFlag("IsAttacking", false, _shownAttackingFlag);
    _currentTarget = nullptr;
    NPC::Died();
}

Damageable* AttackerNPC::DamageableOf(engine::Collider& collider) {
    if (auto* own = collider.GetComponent<Damageable>()) return own;
    return collider.GetGameObject().GetComponentInParent<Damageable>();
}

// Picks by reach first and priority second. With an attack range of 2, a target of priority 1 at
// distance 1.5 beats one of priority 5 at distance 6; if both are farther than 2, priority 5 wins.
// The leash is checked last and may leave no target at all.
void AttackerNPC::CheckPossibleTargets() {
    _possibleTargets.clear();
    const engine::Vector3 position = GetTransform().Position();
    const int found = engine::Physics::OverlapSphereNonAlloc(
        position, detectRange, std::span<engine::Collider*>(_detectedColliders), TargetLayer());
    // Only the first found slots belong to this search; those after them may still hold colliders
    // from an earlier one.
    for (int i = 0; i < found; ++i) {
        Damageable* damageable = _detectedColliders[static_cast<size_t>(i)]
                                     ? DamageableOf(*_detectedColliders[static_cast<size_t>(i)])
                                     : nullptr;
        if (!damageable || damageable == this || !damageable->IsActiveAndEnabled() ||
            !damageable->IsTargetable())
            continue;
        // A building with several colliders is one target.
        if (std::find(_possibleTargets.begin(), _possibleTargets.end(), damageable) !=
            _possibleTargets.end())
            continue;
        _possibleTargets.emplace_back(damageable);
    }
    // A stable sort keeps targets of equal priority in the order in which the search reported
    // them.
    std::stable_sort(_possibleTargets.begin(), _possibleTargets.end(),
                     [](const engine::Ref<Damageable>& a, const engine::Ref<Damageable>& b) {
                         return a->TargetingPriorityLevel() > b->TargetingPriorityLevel();
                     });
    // Cleared so that an empty search ends without a target; ChaseTarget relies on this to know
    // when to put its own back.
    _currentTarget = nullptr;
    // One already in reach wins over higher priorities out of reach.
    for (const auto& target : _possibleTargets) {
        if (glm::distance(target->GetTransform().Position(), position) < attackRange) {
            _currentTarget = target;
            break;
        }
    }
    if (!_currentTarget && !_possibleTargets.empty()) _currentTarget = _possibleTargets.front();
    // Camp guards keep to their camp.
    if (Damageable* chosen = _currentTarget.Get(); chosen && IsLeashedFrom(*chosen))
        _currentTarget = nullptr;
}

// True only for a player standing off the camp's hexes while the guard has not been hurt recently.
// Any other kind of target is never leashed.
bool AttackerNPC::IsLeashedFrom(const Damageable& target) const {
    // A camp without hexes has no ground to leave: its guards are held by
    // the give-up range alone.
    const AttackerNPCInitializeArea* area = _initializeArea.Get();
    if (!area || area->Hexes().empty()) return false;
    if (engine::Time::TimeSinceStart() - _lastDamageGotTime < focusDurationAfterGotDamage)
        return false;
    const auto* player = engine::ComponentCast::To<Player>(const_cast<Damageable*>(&target));
    return player && !area->IsOneOfTheHexes(AttackerNPCInitializeArea::PlayerGroundHex(*player));
}

void AttackerNPC::StopAgent() {
    if (engine::NavMeshAgent* a = Agent(); a && a->IsInCrowd()) a->SetIsStopped(true);
}

void AttackerNPC::PlaySound(const std::string& clip) {
    if (engine::AudioSource* source = audioSource.Get(); source && !clip.empty())
        source->PlayOneShot(clip);
}

void AttackerNPC::ManualUpdate() {
    NPC::ManualUpdate();
    engine::NavMeshAgent* navAgent = Agent();
    // ChaseTarget, WanderOrHeadForTheTower and TurnTowards use Agent() without a null check, so
    // this test has to come before them.
    if (!IsAlive() || !navAgent || !navAgent->IsInCrowd() || !navAgent->IsOnNavMesh()) return;
    SetFlag("IsAttacking", CurrentStatus == NPCStatus::Attacking, _shownAttackingFlag);
    if (!_isReady) {
        CurrentStatus = NPCStatus::Waiting;
        return;
    }
    // A target that can no longer be targeted is not chased; control falls through to a new
    // search.
    if (Damageable* target = _currentTarget.Get(); target && target->IsTargetable()) {
        ChaseTarget(*target);
        return;
    }
    CheckPossibleTargets();
    // A target found just now is chased from the next update on.
    if (Damageable* target = _currentTarget.Get(); target && target->IsTargetable()) return;
    WanderOrHeadForTheTower();
}

void AttackerNPC::ChaseTarget(Damageable& target) {
    engine::NavMeshAgent& navAgent = *Agent();
    const engine::Vector3 targetPos = target.GetTransform().Position();
    const float distance = glm::distance(targetPos, GetTransform().Position());
    // Tested before the give-up range and the replanning, so an NPC in reach stops and attacks at
    // once.
    if (distance <= attackRange) {
        CurrentStatus = NPCStatus::Attacking;
        navAgent.SetIsStopped(true);
        if (IsCanMove()) TurnTowards(targetPos);
        return;
    }
    if (distance > kGiveUpRangeFactor * detectRange && _stopIfTargetOutSideOfTheRange) {
        navAgent.SetIsStopped(true);
        CurrentStatus = NPCStatus::Waiting;
        _currentTarget = nullptr;
        return;
    }
    // Between plans the agent keeps walking to its last point, and targets are searched again only
    // when the interval is over. With any status but Moving the wait is skipped, so a fresh chase
    // plans at once.
    if (_targetCheckRepeatTimeLeft > 0 && CurrentStatus == NPCStatus::Moving) {
        _targetCheckRepeatTimeLeft -= engine::Time::DeltaTime();
        return;
    }
    engine::Vector3 point;
    // Aims for a point on the mesh near the target, since the target's own position may lie off
    // it.
    if (!NavmeshExtensions::RandomPoint(targetPos, kChasePointRange, point, 0,
                                        navAgent.AreaMask())) {
        // Out of reach on the mesh: give it up and wait.
        navAgent.SetIsStopped(true);
        CurrentStatus = NPCStatus::Waiting;
        _currentTarget = nullptr;
        return;
    }
    // A player who left the camp's hexes and its sphere is let go.
    if (const AttackerNPCInitializeArea* area = _initializeArea.Get();
        area && !area->Hexes().empty() && IsLeashedFrom(target) &&
        glm::distance(targetPos, area->GetTransform().Position()) > area->MaxRadius()) {
        // Leaving the hexes is enough to keep a player from being picked, but a chase already
        // begun ends only once the player is beyond MaxRadius as well.
        navAgent.SetIsStopped(true);
        CurrentStatus = NPCStatus::Waiting;
        _currentTarget = nullptr;
        return;
    }
    // Returns without restarting the interval, so the chase is planned again on the next update.
    if (!IsCanMove()) return;
    CurrentStatus = NPCStatus::Moving;
    navAgent.SetIsStopped(false);
    navAgent.SetDestination(point);
    // A closer or more important target found on the way takes over; an
    // empty search keeps the chase, so a wave marches on from afar.
    CheckPossibleTargets();
    if (!_currentTarget) _currentTarget = &target;
    _targetCheckRepeatTimeLeft = kChaseReplanInterval;
}

void AttackerNPC::WanderOrHeadForTheTower() {
    engine::NavMeshAgent& navAgent = *Agent();
    if (!walkAroundRandomlyIfThereIsNoAnyTarget) {
        CurrentStatus = NPCStatus::Waiting;
        LevelController* level = LevelController::Current();
        CenterTowerBuilding* tower = level ? level->GetCenterTowerBuilding() : nullptr;
        // The tower becomes the target for the next update's chase. Without a level or a tower the
        // target stays null and the search repeats.
        _currentTarget = tower ? tower->GetDamageable() : nullptr;
        return;
    }
    if (_idleDurationTimeLeft > 0) {
        _idleDurationTimeLeft -= engine::Time::DeltaTime();
        navAgent.SetIsStopped(true);
        CurrentStatus = NPCStatus::Waiting;
        return;
    }
    const engine::Vector3 position = GetTransform().Position();
    const engine::Vector3 toDestination = navAgent.Destination() - position;
    const float r2 = glm::dot(toDestination, toDestination);
    const bool hasArrived = r2 < kArrivedSquaredDistance;
    // The pause is drawn on arrival, and the code below still picks the next point in the same
    // update. The next update then stops the agent until the pause is over, after which the
    // Waiting status makes it choose a new point and walk.
    if (hasArrived) {
        // Sorting the two ends accepts the range in either order: (5, 2) works as 2 to 5.
        const float low = std::min(idleDurationRange.x, idleDurationRange.y);
        const float high = std::max(idleDurationRange.x, idleDurationRange.y);
        _idleDurationTimeLeft = engine::Runtime::Current().GetRandom().Range(low, high);
    }
    // Around the starting position the NPC stays near home; around its own position each stretch
    // begins where the last one ended, so it can drift away.
    const engine::Vector3 centre = onlyWalkAroundStartingPosition ? _startingPos : position;
    engine::Vector3 point;
    if (!NavmeshExtensions::RandomPoint(centre, walkAroundRadius, point, 0.25f * walkAroundRadius,
                                        navAgent.AreaMask()))
        return;
    // An agent already on its way keeps its destination and the new point is dropped, or it would
    // change course on every update.
    if (CurrentStatus == NPCStatus::Waiting || navAgent.IsStopped() || hasArrived) {
        CurrentStatus = NPCStatus::Moving;
        navAgent.SetIsStopped(false);
        navAgent.SetDestination(point);
    }
}

void AttackerNPC::TurnTowards(const engine::Vector3& point) {
    engine::Transform& transform = GetTransform();
    engine::Vector3 direction = point - transform.Position();
    // Without the height difference the NPC turns only about the vertical axis and does not tilt
    // towards higher or lower targets.
    direction.y = 0;
    // A target straight above or below leaves almost no direction, and normalizing a zero vector
    // would give NaN.
    if (glm::dot(direction, direction) < 1e-6f) return;
    const engine::Quaternion wanted = engine::LookRotation(glm::normalize(direction));
    // An angular speed of 120 and a frame of 0.02 s give 12 × 0.02 = 0.24, so about a quarter of
    // the remaining turn is made in this frame. The upper limit keeps a long frame from turning
    // too far.
    const float factor =
        std::clamp(Agent()->AngularSpeed() / 10 * engine::Time::DeltaTime(), 0.0f, 1.0f);
    engine::Quaternion from = transform.Rotation();
    // The short way round.
    if (glm::dot(from, wanted) < 0) from = -from;
    // Blending two unit quaternions gives a shorter one, so the result is normalized to remain a
    // rotation.
    transform.SetRotation(glm::normalize(glm::lerp(from, wanted, factor)));
}

void AttackerNPC::DoAttack() {
    Damageable* target = _currentTarget.Get();
    // The event can arrive after the target was dropped or the NPC died, so both are checked again
    // at the moment of the blow.
    if (!target || !IsAlive()) return;
    // A target that stepped out of reach during the swing is not hit.
    if (glm::distance(target->GetTransform().Position(), GetTransform().Position()) > attackRange)
        return;
    PlaySound(attackSound);
    target->GetHit(DamagePower(), nullptr);
}

}  // namespace game
