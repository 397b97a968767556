#pragma once
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavMeshAgent.h"
#include "game/damageables/Character.h"

namespace game {

class AnimatorHandler;

// What a computer-driven character is doing; it drives the walk animation.
enum class NPCStatus { Waiting = 0, Moving = 1, Attacking = 2, Died = 3, Injured = 4, Working = 5 };

// The base of every computer-driven character (villagers, and later the
// attackers): a path-following agent on the ground mesh, a status that drives
// the walk animation, and registration with the GlobalNPCManager, which calls
// ManualUpdate once per frame for every living NPC. NPCs never update
// themselves.
class NPC : public Character {
public:
    engine::Ref<engine::NavMeshAgent> agent;
    NPCStatus CurrentStatus = NPCStatus::Waiting;

    static void Reflect(engine::TypeBuilder& t);

    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    AnimatorHandler* GetAnimatorHandler() const { return _animatorHandler.Get(); }

    // --- Overrides of Damageable / Character ---------------------------
    // Finds the animation handler (this object, else the first child's).
    void ManualAwake() override;
    // Registers with the manager.
    void ManualStart() override;
    // Status Died, agent stopped and disabled, "IsDead" on, unregistered.
    void Died() override;
    // Agent enabled, "IsDead" off, registered again when it had died.
    void Revive() override;
    bool IsMoving() const override { return CurrentStatus == NPCStatus::Moving; }

    // --- New overridable operations, in slot order ---------------------
    // Per-frame step, called by the manager while alive: "IsMoving" follows the status.
    virtual void ManualUpdate();
    // Registers with the manager when alive and a manager exists.
    virtual void OnAppeared();
    // Leaves the manager when one exists.
    virtual void OnDisappeared();

protected:
    void OnDestroy() override;
    // Sets a boolean animation flag only when it changes (shown: -1 unknown,
    // else the value last set), so a crowd of NPCs does not re-send it every frame.
    void SetFlag(const char* key, bool value, int& shown);

private:
    int _shownMovingFlag = -1;
    engine::Ref<AnimatorHandler> _animatorHandler;
};

}  // namespace game
