#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/animation/AnimationEventReceiver.h"

namespace game {

class BowWeapon;
class Player;
class SwordWeapon;
class WeaponsAttackManager;

// Sits next to the player's animator and turns the animations' events into
// game calls: footsteps, harvest hits for the harvest manager, and the
// attack, bow and sword events for the player's weapons attack manager.
class PlayerAnimationEventHandler : public engine::Behaviour,
                                    public engine::AnimationEventReceiver {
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
    // The player's weapons; a bow or sword event finds nothing while that
    // kind of weapon is not current.
    WeaponsAttackManager* Weapons() const;
    BowWeapon* CurrentBow() const;
    SwordWeapon* CurrentSword() const;

    engine::Ref<Player> _player;
};

}  // namespace game
