#pragma once
#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class InventoryEquipmentSlot;
class ItemData;
}  // namespace game

namespace bot {

// Plays the inventory screen as a player does: taps its open button, drags a
// tile of the item kind with a pointer drag (onto the equipment slot, or onto
// another tile of the kind to merge them), and once the goal is met taps the
// screen's close button.
class InventoryDragStrategy final : public BotStrategy {
public:
    static constexpr const char* kOpenButtonName = "Inventory Button";
    static constexpr const char* kCloseButtonName = "Inventory Close";

    // Equips a tile of item into slot.
    InventoryDragStrategy(const game::ItemData& item, game::InventoryEquipmentSlot& slot);
    // Merges two tiles of item.
    explicit InventoryDragStrategy(const game::ItemData& item);

    BotAction NextAction(const BotView& view) override;

private:
    bool IsGoalMet() const;

    const game::ItemData* _item = nullptr;
    engine::Ref<game::InventoryEquipmentSlot> _slot;
    bool _isMerge = false;
    int _startCount = 0;
};

}  // namespace bot
