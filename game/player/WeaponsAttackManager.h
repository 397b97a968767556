#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

namespace game {

class AnimatorHandler;
class BowWeapon;
class Character;
class Damageable;
class SwordWeapon;
class Weapon;

// What fights with a weapon (the hero, the towers) carries one. In attack
// mode it picks the nearest living target within its detection radius every
// frame, turns its owner toward it and starts the attack animation; the
// animation's events make the current weapon strike. Weapons are shown only
// in attack mode.
class WeaponsAttackManager : public engine::Behaviour {
public:
    static constexpr int kDetectBufferSize = 5;
    static constexpr const char* kIsInAttackModeParameter = "IsInAttackMode";
    static constexpr const char* kDoAttackParameter = "DoAttack";
    static constexpr const char* kCancelAttackParameter = "CancelAttack";
    static constexpr const char* kAttackSpeedParameter = "AttackSpeed";
    // Set where the animator has it: a ranged weapon draws instead of swinging.
    static constexpr const char* kIsRangedWeaponParameter = "IsRangedWeapon";

    // Optional: without it the animator among the owner's children is driven.
    engine::Ref<AnimatorHandler> animatorHandler;
    float detectRadius = 10;
    float attackCooldown = 0.75f;
    bool useAttackCooldownLogic = false;
    float attackSpeed = 1;
    engine::Ref<engine::Transform> rotateTransform;
    float rotationSpeed = 5;
    bool showIndicatorsOnTargets = false;
    engine::Ref<engine::GameObject> targetedIndicator;

    static void Reflect(engine::TypeBuilder& t);

    // The manager of a character: on its object, else among its children.
    static WeaponsAttackManager* FindOn(const Character& character);

    // --- Overridable, in slot order ------------------------------------
    virtual void ManualStart() {}
    virtual void ManualUpdate() {}
    virtual void SwitchToAttackMode();
    virtual void SwitchToDefaultMode();
    virtual void RefreshStatusByIfInAttackModeOrNot();

    void SetWeapon(Weapon* weapon);
    void SwitchBetweenAttackAndDefaultModes();
    // The strike, from the attack animation; nothing outside attack mode.
    void ApplyAttack();
    void SetReadyToNextAttack() { _isReadyToNextAttack = true; }
    void SetDamageMultiplier(float value) { _damageMultiplier = value; }
    float DamageMultiplier() const { return _damageMultiplier; }
    void SetOnlyAttackTargets(const std::vector<Damageable*>& targets);
    void ResetOnlyAttackTargets() { _onlyCanAttackToThese.clear(); }
    void OnWeaponAppliedAttack(Weapon* weapon);
    void HideIndicator();
    void ShowIndicator(Damageable* target);
    void DoCancelAttack();
    void DoAttackAgainstTarget(Damageable* target);
    // The nearest living allowed damageable among the first colliders the
    // detection query returns, or null.
    Damageable* GetTarget();

    float AttackSpeed() const { return attackSpeed; }
    void SetAttackSpeed(float value);
    float BaseAttackSpeed() const { return _baseAttackSpeed; }
    float DetectRadius() const { return detectRadius; }
    void SetDetectRadius(float value) { detectRadius = value; }
    bool IsInAttackMode() const { return _isInAttackMode; }
    bool IsReadyToNextAttack() const { return _isReadyToNextAttack; }
    float AttackCooldownTimeLeft() const { return _attackCooldownTimeLeft; }
    float LastAttackedTime() const { return _lastAttackedTime; }
    Weapon* CurrentWeapon() const { return _currentWeapon.Get(); }
    BowWeapon* CurrentBowWeapon() const { return _currentBowWeapon.Get(); }
    SwordWeapon* CurrentSwordWeapon() const { return _currentSwordWeapon.Get(); }
    Damageable* LastTarget() const { return _lastTarget.Get(); }
    Character* GetCharacter() const { return _character.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

    // Whether mode changes switch the background music; a tower always
    // attacks, so only the hero's manager does.
    bool _isSwitchingMusic = true;
    bool _isInAttackMode = false;

    engine::Animator* GetAnimator();
    void SetAnimatorBool(const std::string& key, bool value);
    void SetAnimatorTrigger(const std::string& key);
    void ResetAnimatorTrigger(const std::string& key);
    void SetAnimatorFloat(const std::string& key, float value);

private:
    bool IsAllowedTarget(const Damageable& damageable) const;
    bool IsCameraVisiting() const;
    void TurnTowards(const Damageable& target);
    void SwitchMusicOnChange();

    engine::Ref<Character> _character;
    engine::Ref<engine::Transform> _characterTransform;
    engine::Ref<engine::Animator> _animator;
    std::uint32_t _detectLayer = 0;
    std::array<engine::Collider*, kDetectBufferSize> _detectedColliders{};
    float _attackCooldownTimeLeft = 0;
    float _baseAttackSpeed = 1;
    engine::Ref<Weapon> _currentWeapon;
    engine::Ref<BowWeapon> _currentBowWeapon;
    engine::Ref<SwordWeapon> _currentSwordWeapon;
    engine::Ref<Damageable> _lastTarget;
    std::vector<engine::Ref<Damageable>> _onlyCanAttackToThese;
    bool _isReadyToNextAttack = false;
    float _lastAttackedTime = 0;
    float _damageMultiplier = 1;
    // The mode the music was last switched for: none until the first refresh.
    int _musicMode = -1;
};

}  // namespace game
