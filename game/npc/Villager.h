#pragma once
#include <string>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/npc/NPC.h"

namespace engine {
class MeshRenderer;
class MaterialData;
}  // namespace engine

namespace game {

class InteractableObject;
class Player;
class VillagerAssignBuilding;
class WorkerBuilding;

// A townsperson. Assigned to a worker building it walks to its working point
// there and works; assigned to a house it wanders around it; it can follow
// the player. It never dies: when its health runs out it lies injured until
// the player rescues it, and while injured it holds no building.
//
// The level numbers its villagers in hierarchy order (VillagerNo), inactive
// ones included; the number makes the ids of its saved objects.
class Villager : public NPC {
public:
    // Shown while injured: holding an interaction on it rescues the villager.
    engine::Ref<InteractableObject> helplessVillagerInteractable;
    std::string injuredBooleanAnimationKey = "IsInjured";
    engine::Ref<engine::MeshRenderer> faceRenderer;
    // Definition assets, by resource path.
    engine::MaterialData* defaultFaceMat = nullptr;
    engine::MaterialData* terrifiedFaceMat = nullptr;
    float runningSpeedMultiplier = 2;
    float playerStopDistance = 2;
    // When false the villager does nothing on its own (quests hold it so).
    bool IsReady = true;

    static void Reflect(engine::TypeBuilder& t);

    int VillagerNo() const { return _villagerNo; }
    void SetVillagerNo(int no) { _villagerNo = no; }

    bool IsTargetable() const override { return false; }
    void ManualStart() override;
    void ManualUpdate() override;
    // Becomes injured instead of dying.
    void Died() override;

    VillagerAssignBuilding* AssignedBuilding() const { return _assignedBuilding.Get(); }
    // Set by the buildings' assignment operations; null clears it (the last
    // assigned building stays).
    void SetAssignedBuilding(VillagerAssignBuilding* building);
    VillagerAssignBuilding* LastAssignedBuilding() const { return _lastAssignedBuilding.Get(); }
    WorkerBuilding* AssignedWorkerBuilding() const { return _assignedWorkerBuilding.Get(); }
    bool IsInjured() const { return _isInjured; }
    bool IsFollowingThePlayer() const { return _isFollowingThePlayer; }

    void Injured();
    void Healed();
    void SetPlayerFollowStatus(bool isFollowing);
    // Walks to point and keeps the status Moving until within distance of it.
    void SetMovementTarget(engine::Transform* point, float distance);
    engine::Transform* MovementTarget() const { return _movementTarget.Get(); }
    const engine::Vector3& TargetMovementPos() const { return _targetMovementPos; }

private:
    void FollowPlayer(engine::NavMeshAgent& a);
    void WalkToWork(engine::NavMeshAgent& a, WorkerBuilding& worker);
    void WanderAround(engine::NavMeshAgent& a, VillagerAssignBuilding& house);
    float ArriveDistance(const engine::NavMeshAgent& a) const;
    engine::Sequence FollowMovementTarget(float distance);
    void SetFace(engine::MaterialData* material);
    // The model (first child) back upright where the villager stands.
    void ResetModelPose();
    // The running wave counts its injured villagers for its summary.
    void TellEnemyWavesAVillagerWasInjured();

    int _villagerNo = 0;
    int _shownWorkingFlag = -1;
    int _shownCarryingFlag = -1;
    engine::Ref<VillagerAssignBuilding> _lastAssignedBuilding;
    engine::Ref<VillagerAssignBuilding> _assignedBuilding;
    engine::Ref<WorkerBuilding> _assignedWorkerBuilding;
    engine::Vector3 _targetMovementPos{0};
    bool _isInjured = false;
    engine::Ref<Player> _player;
    bool _isFollowingThePlayer = false;
    float _agentDefaultSpeed = 0;
    engine::Ref<engine::Transform> _movementTarget;
    engine::SequenceHandle _movementTargetSequence;
};

}  // namespace game
