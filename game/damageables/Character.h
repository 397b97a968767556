#pragma once
#include <cstdint>

#include "game/damageables/Damageable.h"

namespace game {

// A damageable that moves and fights: the player, NPCs and ships. It may be
// frozen (IsCanMove false), which also makes it untargetable.
class Character : public Damageable {
public:
    // The physics layers this character attacks.
    std::uint32_t targetLayer = 0;
    float damagePower = 1;
    // Flat addition from player upgrades.
    float DamagePowerAddition = 0;

    static void Reflect(engine::TypeBuilder& t) {
        Damageable::Reflect(t);
        t.Field("targetLayer", &Character::targetLayer)
            .Field("damagePower", &Character::damagePower);
    }

    bool IsTargetable() const override;
    void ManualAwake() override;

    // --- Overridable, in slot order after Damageable's -----------------
    virtual bool IsCanMove() const { return _isCanMove; }
    virtual void SetIsCanMove(bool isCanMove) { _isCanMove = isCanMove; }
    // False here; subclasses report real motion.
    virtual bool IsMoving() const { return false; }

    std::uint32_t TargetLayer() const { return targetLayer; }
    float DamagePower() const { return damagePower + DamagePowerAddition; }
    // Sets the power before additions.
    void SetDamagePower(float value) { damagePower = value; }
    float BaseDamagePower() const { return _baseDamagePower; }

private:
    bool _isCanMove = true;
    float _baseDamagePower = 0;
};

}  // namespace game
