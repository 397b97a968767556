/*
 * Drives a townsperson frame by frame: ManualUpdate chooses between following the player, walking
 * to work and wandering around a house, and the chosen method steers the NavMeshAgent and notes
 * its progress in CurrentStatus. That status is the shared state: the walking methods take Waiting
 * as a cue to choose a new goal and Moving as a cue to check for arrival, so code that stops the
 * agent also sets the status. Injured drops the building and blocks movement; Healed restores
 * movement and asks for housing again. ManualStart records the speed and the player that following
 * relies on, so it has to run before that.
 */
#include "game/npc/Villager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/world/render/MeshRenderer.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/building/WorkerBuilding.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/interactable/InteractableObject.h"
#include "game/managers/GameManager.h"
#include "game/npc/AnimatorHandler.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(Villager)

namespace {

// The crowd settles a few centimetres off its goal, so an arrival allows this
// much even with a stopping distance of 0.
constexpr float kArriveTolerance = 0.3f;
constexpr float kWanderRange = 30;
constexpr float kWanderMinRange = 2;

// Height is left out, so a goal point above or below the villager's own origin can still count as
// reached.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(engine::Vector3(a.x - b.x, 0, a.z - b.z));
}

}  // namespace

void Villager::Reflect(engine::TypeBuilder& t) {
    NPC::Reflect(t);
    t.Field("helplessVillagerInteractable", &Villager::helplessVillagerInteractable)
        .Field("injuredBooleanAnimationKey", &Villager::injuredBooleanAnimationKey)
        .Field("faceRenderer", &Villager::faceRenderer)
        .Field("defaultFaceMat", &Villager::defaultFaceMat)
        .Field("terrifiedFaceMat", &Villager::terrifiedFaceMat)
        .Field("runningSpeedMultiplier", &Villager::runningSpeedMultiplier)
        .Field("playerStopDistance", &Villager::playerStopDistance)
        .Field("IsReady", &Villager::IsReady);
}

// The villager's number must be set before this runs, because the saved id of the helpless
// interactable is built from it: number 7 gives "7_InjuredInteractable". A villager already
// injured by now keeps its pose, and Healed resets it later.
void Villager::ManualStart() {
    NPC::ManualStart();
    if (engine::NavMeshAgent* a = Agent()) _agentDefaultSpeed = a->Speed();
    if (GameManager* gm = GameManager::Instance()) _player = gm->Player.Get();
    if (InteractableObject* helpless = helplessVillagerInteractable.Get())
        helpless->Initialize(std::to_string(_villagerNo) + "_InjuredInteractable");
    if (!_isInjured) ResetModelPose();
}

void Villager::ManualUpdate() {
    NPC::ManualUpdate();
    // Working shows the workplace's own flag: the job's swing or carrying.
    const bool isWorking = CurrentStatus == NPCStatus::Working;
    const WorkerBuilding* workplace = _assignedWorkerBuilding.Get();
    // The two flags exclude each other. At a workplace whose key is "IsCarrying" only IsCarrying
    // is on, with any other key only IsWorking is, and outside the Working status both are off.
    const bool isCarrying = isWorking && workplace && workplace->workingAnimationKey == "IsCarrying";
    SetFlag("IsWorking", isWorking && !isCarrying, _shownWorkingFlag);
    SetFlag("IsCarrying", isCarrying, _shownCarryingFlag);
    engine::NavMeshAgent* a = Agent();
    // The movement code below steers the agent and reads its path, so it waits until the agent is
    // in the crowd and on the navmesh. The animation flags above are updated regardless.
    if (!a || !a->IsInCrowd() || !a->IsOnNavMesh()) return;
    // Following comes before the IsReady test, so a villager that quests hold back can still be
    // led by the player.
    if (_isFollowingThePlayer) {
        FollowPlayer(*a);
        return;
    }
    if (!IsReady) return;
    // The worker reference is null for a house, which is what sends the villager wandering instead
    // of to work.
    if (IsCanMove() && _assignedBuilding) {
        if (WorkerBuilding* worker = _assignedWorkerBuilding.Get())
            WalkToWork(*a, *worker);
        else
            WanderAround(*a, *_assignedBuilding);
    } else if (_movementTarget) {
        CurrentStatus = NPCStatus::Waiting;
    }
}

void Villager::FollowPlayer(engine::NavMeshAgent& a) {
    Player* player = _player.Get();
    if (!player) return;
    const engine::Vector3 target = player->GetTransform().Position();
    // The destination is set again on each update because the player moves. With a stop distance
    // of 2 the villager walks at 2.5 and halts at exactly 2, since the test is strict.
    if (FlatDistance(GetTransform().Position(), target) > playerStopDistance) {
        CurrentStatus = NPCStatus::Moving;
        a.SetIsStopped(false);
        a.SetDestination(target);
    } else {
        a.SetIsStopped(true);
        CurrentStatus = NPCStatus::Waiting;
    }
}

// Advances one step per update: ask for a working point, walk there, then start work. Once Working
// it does nothing until something else changes the status, so the workplace is told of the arrival
// once per walk.
void Villager::WalkToWork(engine::NavMeshAgent& a, WorkerBuilding& worker) {
    if (CurrentStatus == NPCStatus::Working) return;
    if (CurrentStatus == NPCStatus::Moving) {
        if (FlatDistance(GetTransform().Position(), _targetMovementPos) > ArriveDistance(a)) return;
        CurrentStatus = NPCStatus::Working;
        worker.AVillagerStartedToWork(*this);
        return;
    }
    engine::Transform* point = worker.GetWorkingPointForTargetVillager(*this);
    // Without a point the status stays as it is, so the next update asks again.
    if (!point) return;
    CurrentStatus = NPCStatus::Moving;
    // The position is copied, and the arrival test above measures against this copy rather than
    // the live point.
    _targetMovementPos = point->Position();
    a.SetIsStopped(false);
    a.SetDestination(_targetMovementPos);
}

void Villager::WanderAround(engine::NavMeshAgent& a, VillagerAssignBuilding& house) {
    const float arrive = ArriveDistance(a);
    const engine::Vector3 position = GetTransform().Position();
    // The current walk goes on only while it has a usable path and distance left. Arriving, losing
    // the path or getting an invalid one falls through to a new target in the same update.
    if (CurrentStatus == NPCStatus::Moving && a.HasPath() &&
        a.PathStatus() != engine::NavMeshPathStatus::PathInvalid &&
        FlatDistance(position, _targetMovementPos) > arrive) {
        // The end of a partial path: give up on this target and rest a frame.
        if (!a.PathPending() && a.RemainingDistance() <= arrive) {
            // Waiting makes the test above fail on the next update, which then picks another
            // target.
            a.ResetPath();
            CurrentStatus = NPCStatus::Waiting;
        }
        return;
    }
    engine::Random& random = engine::Random::Current();
    const engine::Vector3 center = house.GetTransform().Position() + random.OnUnitSphere();
    // RandomPoint widens from its center; one radius for all its passes
    // spreads the wander over the whole range instead of the house's door.
    const float radius = random.Range(kWanderMinRange, kWanderRange);
    engine::Vector3 target;
    // A failed search changes nothing, so the next update tries again with a fresh center and
    // radius.
    if (!NavmeshExtensions::RandomPoint(center, radius, target, radius, a.AreaMask())) return;
    // Whatever stopped the agent also took the status off Moving, so the stop needs lifting only
    // in that case.
    if (CurrentStatus != NPCStatus::Moving) a.SetIsStopped(false);
    CurrentStatus = NPCStatus::Moving;
    _targetMovementPos = target;
    a.SetDestination(target);
}

// A stopping distance of 0 gives 0.3, and one of 1.5 stays 1.5. Without the floor, a villager
// settled slightly off its goal would never count as arrived.
float Villager::ArriveDistance(const engine::NavMeshAgent& a) const {
    return std::max(a.StoppingDistance(), kArriveTolerance);
}

void Villager::Died() {
    Injured();
}

void Villager::SetAssignedBuilding(VillagerAssignBuilding* building) {
    engine::NavMeshAgent* a = Agent();
    if (building) {
        if (a) {
            SetIsCanMove(true);
            if (a->IsInCrowd()) a->SetIsStopped(false);
            // Waiting discards any walk to the former building, so the next update chooses a goal
            // for the new one.
            CurrentStatus = NPCStatus::Waiting;
        }
        _lastAssignedBuilding = building;
        _assignedBuilding = building;
        _assignedWorkerBuilding = dynamic_cast<WorkerBuilding*>(building);
        return;
    }
    if (a) {
        if (a->IsInCrowd()) a->SetIsStopped(true);
        CurrentStatus = NPCStatus::Waiting;
    }
    _assignedBuilding = nullptr;
    _assignedWorkerBuilding = nullptr;
}

// Safe order matters here: movement is blocked and the agent halted before the building is told,
// and the injured flag is already set when outside code runs. The building references are cleared
// afterwards whatever the building did.
void Villager::Injured() {
    _isInjured = true;
    SetIsCanMove(false);
    if (engine::NavMeshAgent* a = Agent())
        if (a->IsInCrowd() && a->IsOnNavMesh()) a->SetIsStopped(true);
    if (VillagerAssignBuilding* building = _assignedBuilding.Get())
        building->UnAssignAVillager(*this);
    _assignedBuilding = nullptr;
    _assignedWorkerBuilding = nullptr;
    // After the unassignment, which leaves a villager Waiting.
    CurrentStatus = NPCStatus::Injured;
    if (InteractableObject* helpless = helplessVillagerInteractable.Get()) {
        helpless->ResetInteractable();
        helpless->GetGameObject().SetActive(true);
    }
    SetFace(terrifiedFaceMat);
    if (AnimatorHandler* handler = GetAnimatorHandler())
        handler->SetBooleanVariable(injuredBooleanAnimationKey, true);
    TellEnemyWavesAVillagerWasInjured();
}

void Villager::TellEnemyWavesAVillagerWasInjured() {
    if (EnemyWavesManager* waves = EnemyWavesManager::Instance()) waves->AVillagerInjured(*this);
}

// Movement, health and the injured flag are restored before the housing check at the end, so that
// the check meets a healthy villager. Injured dropped the building, and that check is the
// villager's chance of a new one.
void Villager::Healed() {
    SetIsCanMove(true);
    if (engine::NavMeshAgent* a = Agent())
        if (a->IsInCrowd()) a->SetIsStopped(false);
    CurrentStatus = NPCStatus::Waiting;
    Revive();
    SetFace(defaultFaceMat);
    if (AnimatorHandler* handler = GetAnimatorHandler())
        handler->SetBooleanVariable(injuredBooleanAnimationKey, false);
    ResetModelPose();
    _isInjured = false;
    if (InteractableObject* helpless = helplessVillagerInteractable.Get())
        helpless->GetGameObject().SetActive(false);
    // Injured before its first frame (a rescue point kills it at once), the
    // villager never registered: it joins the manager now.
    OnAppeared();
    if (GlobalNPCManager* manager = GlobalNPCManager::Instance())
        manager->CheckHousingForVillagers(true);
}

void Villager::SetPlayerFollowStatus(bool isFollowing) {
    engine::NavMeshAgent* a = Agent();
    if (a && a->IsInCrowd()) a->SetIsStopped(true);
    // The status has to leave Moving together with the stop. Otherwise WalkToWork would keep
    // waiting for an arrival by a halted agent, and WanderAround would not restart it.
    CurrentStatus = NPCStatus::Waiting;
    _isFollowingThePlayer = isFollowing;
    // The running speed is computed from the recorded default, not the current speed, so repeated
    // calls don't compound: a default of 3 with a multiplier of 2 gives 6 each time.
    if (a)
        a->SetSpeed(isFollowing ? _agentDefaultSpeed * runningSpeedMultiplier : _agentDefaultSpeed);
    if (AnimatorHandler* handler = GetAnimatorHandler())
        handler->SetFloatVariable("IsRunning", isFollowing ? 1.0f : 0.0f);
}

void Villager::SetMovementTarget(engine::Transform* point, float distance) {
    // The earlier sequence is stopped first, so that it can't go on running and clear the new
    // target when it ends. A null point only cancels the tracking; the agent is given no new
    // order.
    StopSequence(_movementTargetSequence);
    _movementTarget = point;
    if (!point) return;
    if (engine::NavMeshAgent* a = Agent())
        if (a->IsInCrowd()) {
            a->SetIsStopped(false);
            a->SetDestination(point->Position());
        }
    _movementTargetSequence = StartSequence(FollowMovementTarget(distance));
}

// Runs until the villager is within distance or the target reference is empty. The test is strict,
// so distance must be above 0, and it should exceed the few centimetres by which the crowd can
// miss a goal.
engine::Sequence Villager::FollowMovementTarget(float distance) {
    while (engine::Transform* point = _movementTarget.Get()) {
        if (FlatDistance(GetTransform().Position(), point->Position()) < distance) break;
        CurrentStatus = NPCStatus::Moving;
        co_await engine::NextFrame{};
    }
    _movementTarget = nullptr;
}

void Villager::SetFace(engine::MaterialData* material) {
    engine::MeshRenderer* face = faceRenderer.Get();
    // A missing material leaves the present face in place.
    if (face && material) face->sharedMaterial = material;
}

void Villager::ResetModelPose() {
    engine::Transform& t = GetTransform();
    if (t.ChildCount() == 0) return;
    engine::Transform* model = t.GetChild(0);
    model->SetLocalPosition(engine::Vector3(0));
    model->SetLocalRotation(engine::IdentityRotation());
}

}  // namespace game
