#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"
#include "game/inventory/IncrementalItemRequirement.h"
#include "game/inventory/ItemTypes.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"
#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

class InventoryItem;

// The fixed properties of one item kind, referred to everywhere by its ID.
// Definitions are shared and read-only; only the unlocked flag is saved, in
// the preferences store under ID + "_ItemUnlocked".
class ItemData : public engine::Asset {
public:
    std::string ID;
    ItemTypes Type = ItemTypes::Undefined;
    ItemRarities Rarity = ItemRarities::Common;
    // A stackable kind is one entry whose count grows; an unstackable kind
    // gets an entry of its own for every addition.
    bool IsStackable = true;
    // When false a used-up entry stays listed with its count at zero or below.
    bool IsRemoveable = true;
    bool IsUnlockedAsDefault = true;
    bool IsUpgradeable = false;
    // Highest entry level, -1 for no limit; also the stat curves' range.
    int UpgradeMaxLevel = -1;
    IncrementalIntegerData* UpgradePriceData = nullptr;
    std::vector<IncrementalItemRequirement> UpgradeItemRequirements;
    // Stat curves; for weapons and armour 0 is damage and 1 is health.
    std::vector<IncrementalValueData*> StatDatas;
    // Level the stats are read at when equipped, and the rung on the merge chain.
    int BaseStatLevel = 0;
    bool IsSellable = true;
    bool IsSalvageable = false;
    ItemData* DecreasedLevelItemData = nullptr;
    ItemData* MergeResultItemData = nullptr;
    ItemData* MinLevelMergeItemData = nullptr;
    ItemData* MaxLevelMergeItemData = nullptr;
    // Name of the picture the canvas draws for the item.
    std::string Icon;
    std::string DisplayName;
    std::string Descripiton;
    int UnitShrineSpendPrice = 1;
    // Index of the object pool whose collectable carries this kind, -1 for none.
    int OwnerPoolIndex = -1;

    static constexpr const char* UnlockedKeySuffix = "_ItemUnlocked";

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("ID", &ItemData::ID)
            .Field("Type", &ItemData::Type)
            .Field("Rarity", &ItemData::Rarity)
            .Field("IsStackable", &ItemData::IsStackable)
            .Field("IsRemoveable", &ItemData::IsRemoveable)
            .Field("IsUnlockedAsDefault", &ItemData::IsUnlockedAsDefault)
            .Field("IsUpgradeable", &ItemData::IsUpgradeable)
            .Field("UpgradeMaxLevel", &ItemData::UpgradeMaxLevel)
            .Field("UpgradePriceData", &ItemData::UpgradePriceData)
            .Field("UpgradeItemRequirements", &ItemData::UpgradeItemRequirements)
            .Field("StatDatas", &ItemData::StatDatas)
            .Field("BaseStatLevel", &ItemData::BaseStatLevel)
            .Field("IsSellable", &ItemData::IsSellable)
            .Field("baseSellPrice", &ItemData::baseSellPrice)
            .Field("IsSalvageable", &ItemData::IsSalvageable)
            .Field("salvagePercent", &ItemData::salvagePercent)
            .Field("DecreasedLevelItemData", &ItemData::DecreasedLevelItemData)
            .Field("MergeResultItemData", &ItemData::MergeResultItemData)
            .Field("MinLevelMergeItemData", &ItemData::MinLevelMergeItemData)
            .Field("MaxLevelMergeItemData", &ItemData::MaxLevelMergeItemData)
            .Field("Icon", &ItemData::Icon)
            .Field("DisplayName", &ItemData::DisplayName)
            .Field("Descripiton", &ItemData::Descripiton)
            .Field("UnitShrineSpendPrice", &ItemData::UnitShrineSpendPrice)
            .Field("OwnerPoolIndex", &ItemData::OwnerPoolIndex);
    }

    void OnLoaded() override;

    // Authoring step: with an object pooling manager present, OwnerPoolIndex
    // becomes the first pool whose template carries a collectable of this
    // kind, or -1 when none does. Without a manager nothing changes.
    void ManuallyValidate();

    // Saved flag, true only when the stored value is exactly 1; absent reads
    // as IsUnlockedAsDefault.
    bool IsUnlocked() const;
    void SetIsUnlocked(bool isUnlocked);

    // Currency one unit is worth at an entry level: the base price plus half
    // of it per level, rounded to the nearest, halves to even.
    int CalculateSellPrice(int level) const;
    // What salvaging one unit at an entry level gives back (besides its sell
    // price): per upgrade requirement, salvagePercent of what was paid for
    // levels 0 to level - 1, rounded up. Every requirement is listed.
    std::vector<InventoryItem> CalculateSalvage(int level) const;

    // Stat statNo evaluated at level with curveMaxLevel as the curve range;
    // nothing (with an error line naming the definition) when it has no such stat.
    std::optional<IncrementalValue> GetStat(int statNo, int level, int curveMaxLevel) const;

    int BaseSellPrice() const { return baseSellPrice; }
    float SalvagePercent() const { return salvagePercent; }
    // For content made in code (tests, tools).
    void SetSellAndSalvage(int basePrice, float percent) {
        baseSellPrice = basePrice;
        salvagePercent = percent;
    }

protected:
    // Float stat at level, or at BaseStatLevel when level is negative.
    float EvaluateEquipmentStat(int statNo, int level) const;

private:
    int baseSellPrice = 0;
    float salvagePercent = 0.5f;
};

}  // namespace game
