#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "game/equipment/Weapon.h"

namespace game {

class WorldTextEffect;

// A blade: its strike hurts the attack's target directly, and while the
// swing holds the blade check open, every opponent its trigger volume
// touches, each once per open check.
class SwordWeapon : public Weapon {
public:
    engine::Ref<engine::GameObject> trail;
    engine::Ref<WorldTextEffect> damageNumber;

    static void Reflect(engine::TypeBuilder& t);

    void Disappear() override;
    void Initialize(Character* character) override;
    void ApplyAttack() override;

    void ApplyDamageToTarget(Damageable* target);
    void EnableTrail();
    void DisableTrail();
    void EnableTriggerDamageCheck();
    void DisableTriggerDamageCheck();
    bool IsCheckingTriggerDamage() const { return _isCheckingTriggerDamage; }

    void OnTriggerEnter(engine::Collider& other) override;
    // An opponent already inside the blade when the check opens counts too.
    void OnTriggerStay(engine::Collider& other) override;

private:
    bool IsHitInThisCheck(const Damageable* damageable) const;

    bool _isCheckingTriggerDamage = false;
    std::vector<engine::Ref<Damageable>> _lastDamageablesThatGotDamageFromTriggerCheck;
};

}  // namespace game
