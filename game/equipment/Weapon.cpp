/*
 * Links a weapon to its wielder and the wielder's attack manager, and answers the questions
 * derived weapons ask when they strike: how much damage, and whether a collider belongs to an
 * opponent. Initialize has to come first, for without a character Damage gives 0 and OpponentOf
 * finds nobody.
 */
#include "game/equipment/Weapon.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "game/damageables/Character.h"
#include "game/inventory/WeaponData.h"
#include "game/player/WeaponsAttackManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Weapon)

void Weapon::Reflect(engine::TypeBuilder& t) {
    Equipment::Reflect(t);
    t.Field("weaponData", &Weapon::weaponData);
}

void Weapon::Initialize(Character* character) {
    _character = character;
    _weaponsAttackManager = character ? WeaponsAttackManager::FindOn(*character) : nullptr;
}

void Weapon::ApplyAttack() {
    if (WeaponsAttackManager* manager = _weaponsAttackManager.Get())
        manager->OnWeaponAppliedAttack(this);
}

void Weapon::SetTarget(Damageable* target) {
    _target = target;
}

float Weapon::Damage() const {
    const Character* character = _character.Get();
    if (!character) return 0;
    const WeaponsAttackManager* manager = _weaponsAttackManager.Get();
    // A power of 10 and a multiplier of 1.5 give 15; without a manager the power counts unchanged.
    return character->DamagePower() * (manager ? manager->DamageMultiplier() : 1.0f);
}

Damageable* Weapon::OpponentOf(const engine::Collider& other) const {
    const Character* wielder = _character.Get();
    if (!wielder) return nullptr;
    const engine::GameObject& object = other.GetGameObject();
    const int layer = object.Layer();
    // The range check keeps the shift below valid. Layer 3 tests bit 8 of the wielder's mask.
    if (layer < 0 || layer >= engine::GameObject::kLayerCount) return nullptr;
    if ((wielder->TargetLayer() & (std::uint32_t{1} << layer)) == 0) return nullptr;
    Damageable* damageable = object.GetComponentInParent<Damageable>();
    if (!damageable || damageable == wielder || !damageable->IsAlive()) return nullptr;
    // A collider on a child of the wielder (a shield, a weapon) is the wielder too.
    if (object.GetTransform().IsChildOf(&wielder->GetTransform())) return nullptr;
    return damageable;
}

}  // namespace game
