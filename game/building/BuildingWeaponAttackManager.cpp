#include "game/building/BuildingWeaponAttackManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "game/damageables/Damageable.h"
#include "game/equipment/Weapon.h"

namespace game {

ENGINE_REGISTER_TYPE(BuildingWeaponAttackManager)

void BuildingWeaponAttackManager::Reflect(engine::TypeBuilder& t) {
    WeaponsAttackManager::Reflect(t);
    t.Field("xAxisTransform", &BuildingWeaponAttackManager::xAxisTransform);
}

void BuildingWeaponAttackManager::ManualStart() {
    // Without an animation nothing would mark the next attack ready.
    if (!GetAnimator()) useAttackCooldownLogic = true;
    // A tower fights with the weapon it carries.
    if (!CurrentWeapon())
        if (Weapon* carried = GetGameObject().GetComponentInChildren<Weapon>(true))
            SetWeapon(carried);
    SwitchToAttackMode();
    WeaponsAttackManager::ManualStart();
}

void BuildingWeaponAttackManager::ManualUpdate() {
    WeaponsAttackManager::ManualUpdate();
    StrikeWithoutAnimation();
    AimTheAxis();
}

void BuildingWeaponAttackManager::StrikeWithoutAnimation() {
    if (GetAnimator() || !LastTarget() || !CurrentWeapon()) return;
    // An attack started this frame: no animation will call the strike, so it
    // happens now, and the cooldown paces the tower.
    const float now = static_cast<float>(engine::Runtime::Current().GetTime().time);
    if (LastAttackedTime() != now || _lastStruckAttackTime == now) return;
    _lastStruckAttackTime = now;
    ApplyAttack();
}

void BuildingWeaponAttackManager::AimTheAxis() {
    engine::Transform* axis = xAxisTransform.Get();
    if (!axis) return;
    const float blend =
        engine::Clamp01(rotationSpeed * engine::Runtime::Current().GetTime().deltaTime);
    if (const Damageable* target = LastTarget()) {
        const engine::Vector3 wanted = target->GetTransform().Position() - axis->Position();
        const engine::Vector3 forward = axis->Forward() + (wanted - axis->Forward()) * blend;
        if (glm::length(forward) > 0.0001f) axis->SetForward(forward);
        return;
    }
    engine::Vector3 angles = engine::QuaternionToEuler(axis->LocalRotation());
    // Angles come in 0..360; each blends toward zero the short way.
    for (int i = 0; i < 3; ++i)
        if (angles[i] > 180) angles[i] -= 360;
    axis->SetLocalEulerAngles(angles * (1 - blend));
}

}  // namespace game
