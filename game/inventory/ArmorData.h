#pragma once
#include "game/inventory/ItemData.h"

namespace game {

// An item definition that equips into an armour slot; its stat 1 is the health.
class ArmorData : public ItemData {
public:
    static void Reflect(engine::TypeBuilder& t) { ItemData::Reflect(t); }

    // The health at level, or at BaseStatLevel when level is negative (as
    // equipment asks), with UpgradeMaxLevel as the curve range.
    float HealthValue(int level) const { return EvaluateEquipmentStat(1, level); }
};

}  // namespace game
