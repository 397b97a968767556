#pragma once
#include "engine/core/Ref.h"
#include "game/equipment/Equipment.h"

namespace engine {
class Collider;
}

namespace game {

class Character;
class Damageable;
class WeaponData;
class WeaponsAttackManager;

// Equipment that strikes for its wielder. The wielder's attack manager
// chooses the target; the attack animation calls ApplyAttack at the strike.
class Weapon : public Equipment {
public:
    WeaponData* weaponData = nullptr;

    static void Reflect(engine::TypeBuilder& t);

    // --- Overridable, in slot order after Equipment's -------------------
    virtual void Initialize(Character* character);
    virtual void ApplyAttack();

    void SetTarget(Damageable* target);
    Damageable* Target() const { return _target.Get(); }
    Character* GetCharacter() const { return _character.Get(); }
    WeaponsAttackManager* AttackManager() const { return _weaponsAttackManager.Get(); }
    WeaponData* GetWeaponData() const { return weaponData; }
    // The wielder's damage power times the manager's multiplier of the
    // current swing, read at the moment of each hit.
    float Damage() const;
    // The living damageable a collider belongs to when it is one the wielder
    // fights: on one of the wielder's target layers and not the wielder
    // itself (nor a part of it). Null otherwise, and without a wielder.
    Damageable* OpponentOf(const engine::Collider& other) const;

private:
    engine::Ref<Character> _character;
    engine::Ref<WeaponsAttackManager> _weaponsAttackManager;
    engine::Ref<Damageable> _target;
};

}  // namespace game
