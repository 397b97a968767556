/*
 * Deals a blade's damage in two ways that share ApplyDamageToTarget. ApplyAttack hits the chosen
 * target, while trigger contacts hit opponents as long as the check is open.
 * EnableTriggerDamageCheck opens it with an empty hit list, and DisableTrail closes it along with
 * hiding the trail, which Initialize and Disappear rely on.
 */
#include "game/equipment/SwordWeapon.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/damageables/Character.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/utility/WorldTextEffect.h"

namespace game {

ENGINE_REGISTER_TYPE(SwordWeapon)

void SwordWeapon::Reflect(engine::TypeBuilder& t) {
    Weapon::Reflect(t);
    t.Field("trail", &SwordWeapon::trail).Field("damageNumber", &SwordWeapon::damageNumber);
}

void SwordWeapon::Disappear() {
    Weapon::Disappear();
    DisableTrail();
}

void SwordWeapon::Initialize(Character* character) {
    Weapon::Initialize(character);
    DisableTrail();
}

// The hit lands before the manager is told, so nothing the manager does in response can change
// this hit's target or multiplier.
void SwordWeapon::ApplyAttack() {
    if (Damageable* target = Target()) ApplyDamageToTarget(target);
    Weapon::ApplyAttack();
}

void SwordWeapon::ApplyDamageToTarget(Damageable* target) {
    if (!target) return;
    Character* wielder = GetCharacter();
    // Read once, so the hit and the number come from the same value; only the number is rounded,
    // 7.6 to "8".
    const float damage = Damage();
    target->GetHit(damage, wielder ? &wielder->GetTransform() : nullptr);
    if (const WorldTextEffect* number = damageNumber.Get()) {
        const engine::Vector3 forward =
            wielder ? wielder->GetTransform().Forward() : engine::Vector3{0, 0, 0};
        WorldTextEffect::Spawn(*number, target->GetTransform().Position() + forward,
                               std::to_string(static_cast<long long>(std::lround(damage))));
    }
}

// Does not open the damage check, although DisableTrail closes it; opening takes its own call.
void SwordWeapon::EnableTrail() {
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlaySwordSwooshes();
    if (trail) trail->SetActive(true);
}

void SwordWeapon::DisableTrail() {
    if (trail) trail->SetActive(false);
    DisableTriggerDamageCheck();
}

// The list is emptied on opening, so a second call during one swing lets the same opponents be hit
// again.
void SwordWeapon::EnableTriggerDamageCheck() {
    _isCheckingTriggerDamage = true;
    _lastDamageablesThatGotDamageFromTriggerCheck.clear();
}

void SwordWeapon::DisableTriggerDamageCheck() {
    _isCheckingTriggerDamage = false;
}

bool SwordWeapon::IsHitInThisCheck(const Damageable* damageable) const {
    for (const auto& hit : _lastDamageablesThatGotDamageFromTriggerCheck)
        if (hit.Get() == damageable) return true;
    return false;
}

// Contacts repeat while the colliders overlap; the hit list keeps that from dealing damage
// repeatedly.
void SwordWeapon::OnTriggerStay(engine::Collider& other) {
    OnTriggerEnter(other);
}

void SwordWeapon::OnTriggerEnter(engine::Collider& other) {
    if (!_isCheckingTriggerDamage) return;
    Damageable* opponent = OpponentOf(other);
    // One hit per opponent and open check, however many of its colliders the blade crosses.
    if (!opponent || IsHitInThisCheck(opponent)) return;
    // Recorded before the damage, so a contact raised while it is being dealt already finds the
    // opponent listed.
    _lastDamageablesThatGotDamageFromTriggerCheck.emplace_back(opponent);
    ApplyDamageToTarget(opponent);
}

}  // namespace game
