#pragma once
#include "game/inventory/ItemData.h"

namespace game {

// An item definition that equips into a weapon slot; its stat 0 is the damage.
class WeaponData : public ItemData {
public:
    static void Reflect(engine::TypeBuilder& t) { ItemData::Reflect(t); }

    // The damage at level, or at BaseStatLevel when level is negative (as
    // equipment asks), with UpgradeMaxLevel as the curve range.
    float DamageValue(int level) const { return EvaluateEquipmentStat(0, level); }
};

}  // namespace game
