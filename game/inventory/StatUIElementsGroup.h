#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/inventory/ItemTypes.h"

namespace game {

class IncrementalValueData;
class StatUIElement;

// The bars for stat 0, 1, ... of one item type.
struct StatUIElementsGroupPattern {
    ItemTypes ItemType = ItemTypes::Undefined;
    std::vector<engine::Ref<StatUIElement>> StatUIElements;

    static void Reflect(engine::TypeBuilder& t);
};

// The stats of an item in the pop-up: the first pattern of the item's type
// fills its bars, each scaled over every definition of the type (damage and
// health compared across weapons and armour).
class StatUIElementsGroup : public engine::Behaviour {
public:
    std::vector<StatUIElementsGroupPattern> statUIElementsGroupPatterns;

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(ItemTypes itemType, int itemLevel, int itemMaxLevel,
                    const std::vector<IncrementalValueData*>& statDatas, bool showUpgradeValue);

private:
    void CollectBars();

    std::vector<engine::Ref<StatUIElement>> _allStatUIElements;
    bool _isCollected = false;
};

}  // namespace game
