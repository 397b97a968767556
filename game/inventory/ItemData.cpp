/*
 * Works out what an item definition is worth and how strong it is: its sell price, salvage and
 * stats at a level, and whether it is unlocked. The definition itself stays unchanged while
 * playing. The unlocked flag lives in DataManager's store under a key built from the ID, so
 * definitions sharing an ID would share the flag. Equipment stats go through EvaluateEquipmentStat
 * to GetStat, which turns a missing curve into a logged error and an empty result.
 */
#include "game/inventory/ItemData.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/collectables/Collectable.h"
#include "game/inventory/InventoryItem.h"
#include "game/managers/DataManager.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(ItemData)

namespace {
// Whole number nearest to value, halves to the even neighbour.
int RoundHalfToEven(float value) {
    const float down = std::floor(value);
    const float rest = value - down;
    int result = static_cast<int>(down);
    // An exact half moves up only from an odd number: 7.5 becomes 8, while 12.5 stays 12.
    if (rest > 0.5f || (rest == 0.5f && result % 2 != 0)) ++result;
    return result;
}
}  // namespace

// Problems are logged and nothing more; the definition stays loaded as it is.
void ItemData::OnLoaded() {
    const std::string name = "item definition '" + ResourcePath() + "'";
    if (ID.empty()) engine::Log::Error(name + ": empty ID");
    for (size_t i = 0; i < UpgradeItemRequirements.size(); ++i)
        if (!UpgradeItemRequirements[i].ItemData)
            engine::Log::Error(name + ": UpgradeItemRequirements[" + std::to_string(i) + "] has no ItemData");
}

void ItemData::ManuallyValidate() {
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!pools) return;
    // Cleared before the search so that an index from an earlier run cannot outlive its pool.
    OwnerPoolIndex = -1;
    for (size_t i = 0; i < pools->ObjectPools.size(); ++i) {
        auto* collectable = dynamic_cast<Collectable*>(pools->ObjectPools[i].GetPoolObjectPrefab());
        if (collectable && collectable->itemData == this) {
            OwnerPoolIndex = static_cast<int>(i);
            return;
        }
    }
}

bool ItemData::IsUnlocked() const {
    return DataManager::ReadBool(ID + UnlockedKeySuffix, IsUnlockedAsDefault ? 1 : 0);
}

void ItemData::SetIsUnlocked(bool isUnlocked) { DataManager::WriteBool(ID + UnlockedKeySuffix, isUnlocked); }

// With a base price of 5, level 1 gives 5 + 2.5 = 7.5, so 8, and level 3 gives 5 + 7.5 = 12.5, so
// 12.
int ItemData::CalculateSellPrice(int level) const {
    const float perLevel = static_cast<float>(baseSellPrice * level) * 0.5f;
    return RoundHalfToEven(static_cast<float>(baseSellPrice) + perLevel);
}

std::vector<InventoryItem> ItemData::CalculateSalvage(int level) const {
    std::vector<InventoryItem> out;
    out.reserve(UpgradeItemRequirements.size());
    for (const IncrementalItemRequirement& requirement : UpgradeItemRequirements) {
        int paid = 0;
        // Requirement counts of 3 and 4 for levels 0 and 1 make 7 paid at level 2; half of that is
        // 3.5, returned as 4. At level 0 nothing was paid and the entry is listed with a count of
        // 0.
        for (int k = 0; k < level; ++k) paid += requirement.Count(k);
        const float share = salvagePercent * static_cast<float>(paid);
        InventoryItem pair;
        pair.DataID = requirement.ItemData ? requirement.ItemData->ID : std::string();
        pair.Count = static_cast<int>(std::ceil(share));
        out.push_back(std::move(pair));
    }
    return out;
}

std::optional<IncrementalValue> ItemData::GetStat(int statNo, int level, int curveMaxLevel) const {
    if (statNo < 0 || statNo >= static_cast<int>(StatDatas.size()) || !StatDatas[statNo]) {
        engine::Log::Error("item definition '" + ID + "' has no stat " + std::to_string(statNo));
        return std::nullopt;
    }
    return StatDatas[statNo]->Calculate(level, curveMaxLevel);
}

float ItemData::EvaluateEquipmentStat(int statNo, int level) const {
    // A missing stat ends up as 0 here, after GetStat has logged it.
    const std::optional<IncrementalValue> value = GetStat(statNo, level >= 0 ? level : BaseStatLevel, UpgradeMaxLevel);
    return value ? value->AsFloat() : 0.0f;
}

}  // namespace game
