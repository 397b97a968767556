#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/npc/NPC.h"

namespace engine {
class AudioSource;
class Collider;
}  // namespace engine

namespace game {

class AttackerNPCInitializeArea;

// A hostile character: it searches the damageables on its target layer
// within detectRange, prefers one already in reach, else the highest
// priority, chases it on the ground mesh (re-planning once a second) and
// strikes when its attack animation says so (DoAttack). Without a target it
// wanders around its starting point, or heads for the level's centre tower.
// A wave member never gives up a far target; any other attacker gives up one
// farther than 1.1 × detectRange. A camp guard (one with an initialize
// area) also lets the player go once they have left the camp, unless it was
// hit within focusDurationAfterGotDamage.
class AttackerNPC : public NPC {
public:
    static constexpr int kDetectBufferSize = 10;
    static constexpr float kGiveUpRangeFactor = 1.1f;
    static constexpr float kChaseReplanInterval = 1;
    static constexpr float kChasePointRange = 5;
    static constexpr float kArrivedSquaredDistance = 0.5f;

    float detectRange = 15;
    float attackRange = 1.5f;
    bool walkAroundRandomlyIfThereIsNoAnyTarget = true;
    bool onlyWalkAroundStartingPosition = true;
    float walkAroundRadius = 5;
    // Seconds between wandering walks, drawn between x and y.
    engine::Vector2 idleDurationRange{1, 3};
    float focusDurationAfterGotDamage = 1;
    // Plays the strike's sound; optional.
    engine::Ref<engine::AudioSource> audioSource;
    std::string attackSound = "swoosh";

    static void Reflect(engine::TypeBuilder& t);

    bool IsReady() const { return _isReady; }
    // Not ready holds the attacker still; ready lets it act.
    void SetIsReady(bool isReady) { _isReady = isReady; }
    AttackerNPCInitializeArea* InitializeArea() const;
    // Called by the camp that owns the attacker.
    void SetInitializeArea(AttackerNPCInitializeArea* area);
    bool IsWaveMember() const { return _isWaveMember; }
    Damageable* CurrentTarget() const { return _currentTarget.Get(); }
    const std::vector<engine::Ref<Damageable>>& PossibleTargets() const { return _possibleTargets; }
    const engine::Vector3& StartingPos() const { return _startingPos; }
    bool IsStopIfTargetOutSideOfTheRange() const { return _stopIfTargetOutSideOfTheRange; }
    float LastDamageGotTime() const { return _lastDamageGotTime; }

    // --- Overrides --------------------------------------------------------
    // Announces itself, remembers its starting point and listens to the
    // strike moment of its attack animation.
    void ManualStart() override;
    void GetHit(float damage, engine::Transform* damageResourcePoint) override;
    void Died() override;
    void ManualUpdate() override;

    // --- New overridable operation, after NPC's ---------------------------
    // Arms the attacker with a first target (may be null).
    virtual void Initialize(Damageable* initialTarget, bool isWaveMember);

    // The melee strike: hits the current target when it is still in reach.
    void DoAttack();
    // The target search (see the class comment); sets the current target.
    void CheckPossibleTargets();

protected:
    void SetCurrentTarget(Damageable* target) { _currentTarget = target; }
    void SetStatus(NPCStatus status) { CurrentStatus = status; }
    void StopAgent();
    void PlaySound(const std::string& clip);

private:
    void ChaseTarget(Damageable& target);
    void WanderOrHeadForTheTower();
    void TurnTowards(const engine::Vector3& point);
    static Damageable* DamageableOf(engine::Collider& collider);
    // The camp leash: a guard, not hit lately, whose target is the player
    // standing off the camp's hexes.
    bool IsLeashedFrom(const Damageable& target) const;

    bool _isReady = false;
    int _shownAttackingFlag = -1;
    std::array<engine::Collider*, kDetectBufferSize> _detectedColliders{};
    std::vector<engine::Ref<Damageable>> _possibleTargets;
    engine::Ref<Damageable> _currentTarget;
    float _targetCheckRepeatTimeLeft = kChaseReplanInterval;
    bool _stopIfTargetOutSideOfTheRange = true;
    bool _isWaveMember = false;
    engine::Vector3 _startingPos{0};
    float _idleDurationTimeLeft = 0;
    float _lastDamageGotTime = 0;
    engine::Ref<AttackerNPCInitializeArea> _initializeArea;
};

}  // namespace game
