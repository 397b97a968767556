/*
 * Shows the stats of one item by matching its type to a pattern of bars. Initialize first hides
 * the bars it has collected, then turns on those that have both a widget and a stat curve, and
 * scales them between the lowest and highest values InventoryManager reports. When no pattern
 * matches or there is no inventory manager, the group stays active with its collected bars hidden.
 */
#include "game/inventory/StatUIElementsGroup.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/StatUIElement.h"
#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

ENGINE_REGISTER_TYPE(StatUIElementsGroup)

void StatUIElementsGroupPattern::Reflect(engine::TypeBuilder& t) {
    t.Field("ItemType", &StatUIElementsGroupPattern::ItemType)
        .Field("StatUIElements", &StatUIElementsGroupPattern::StatUIElements);
}

void StatUIElementsGroup::Reflect(engine::TypeBuilder& t) {
    t.Field("statUIElementsGroupPatterns", &StatUIElementsGroup::statUIElementsGroupPatterns);
}

// The search runs once, so bars added under this object afterwards are not picked up.
void StatUIElementsGroup::CollectBars() {
    if (_isCollected) return;
    _isCollected = true;
    for (StatUIElement* bar : GetGameObject().GetComponentsInChildren<StatUIElement>(true))
        _allStatUIElements.push_back(bar);
}

void StatUIElementsGroup::Initialize(ItemTypes itemType, int itemLevel, int,
                                     const std::vector<IncrementalValueData*>& statDatas,
                                     bool showUpgradeValue) {
    GetGameObject().SetActive(true);
    CollectBars();
    // Patterns of other types may have left their bars on, so hiding covers the whole collection
    // and not just the pattern about to be used.
    for (const auto& ref : _allStatUIElements)
        if (StatUIElement* bar = ref.Get()) bar->GetGameObject().SetActive(false);
    const StatUIElementsGroupPattern* pattern = nullptr;
    for (const StatUIElementsGroupPattern& p : statUIElementsGroupPatterns)
        if (p.ItemType == itemType) {
            pattern = &p;
            break;
        }
    InventoryManager* inventory = InventoryManager::Instance();
    if (!pattern || !inventory) return;
    // Bars and stats pair up by index and the shorter list ends the loop: three bars with two
    // stats leave the third hidden.
    for (size_t i = 0; i < pattern->StatUIElements.size() && i < statDatas.size(); ++i) {
        StatUIElement* bar = pattern->StatUIElements[i].Get();
        const IncrementalValueData* stat = statDatas[i];
        if (!bar || !stat) continue;
        bar->GetGameObject().SetActive(true);
        // Armour's stat 0 and a weapon's stat 1 are measured against the other type too, so one
        // scale serves both.
        std::optional<ItemTypes> widened;
        if (itemType == ItemTypes::Armor && i == 0) widened = ItemTypes::Weapon;
        if (itemType == ItemTypes::Weapon && i == 1) widened = ItemTypes::Armor;
        const int statNo = static_cast<int>(i);
        const IncrementalValue value = stat->Calculate(itemLevel, -1);
        const std::optional<IncrementalValue> lo =
            inventory->GetMinValueForAStat(statNo, itemType, widened);
        const std::optional<IncrementalValue> hi =
            inventory->GetMaxValueForAStat(statNo, itemType, widened);
        std::optional<IncrementalValue> upgrade;
        // The preview is the same curve read one level higher.
        if (showUpgradeValue) upgrade = stat->Calculate(itemLevel + 1, -1);
        // Without a reported minimum and maximum both ends equal the value, the range has no width
        // and the bar shows full.
        bar->Initialize(value, lo.value_or(value), hi.value_or(value), upgrade);
    }
}

}  // namespace game
