#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/AnimationEventReceiver.h"

namespace game {

class Player;

// Sits next to the player's animator and turns the animations' events into
// game calls: footsteps now; harvest hits, attacks, bow and sword events go
// to the player's harvest and weapons managers.
class PlayerAnimationEventHandler : public engine::Behaviour, public engine::AnimationEventReceiver {
public:
    static void Reflect(engine::TypeBuilder&) {}

    bool OnAnimationEvent(const engine::AnimationEvent& e) override;
    Player* GetPlayer() const { return _player.Get(); }

    void OnFootstep();
    void OnHarvestHit();
    void OnApplyAttack();
    void OnBowRopeHold();
    void OnBowRopeRelease();
    void OnEnableSwordTrail();
    void OnDisableSwordTrail();
    void OnEnableSwordTriggerDamageCheck();
    void OnDisableSwordTriggerDamageCheck();
    void OnReadyToNextAttack();
    void OnSetWeaponDamageMultiplier(float value);

protected:
    void Awake() override;

private:
    engine::Ref<Player> _player;
};

}  // namespace game
