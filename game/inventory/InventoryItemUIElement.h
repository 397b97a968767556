#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItem.h"

namespace game {

class InventoryUIManager;
class ItemData;
class UIDraggableElement;

// One item tile: icon, count, level and the frame of its rarity (each level
// of an upgradeable entry shows the next rarity's frame). Listed in the
// inventory it follows its entry's count and leaves the list when the entry
// empties; inside a pop-up it only shows an item.
class InventoryItemUIElement : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> group;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> countText;
    std::string countTextPrefix = "x";
    engine::Ref<engine::Text> levelText;
    // Frames by rarity, Common first.
    std::vector<engine::Ref<engine::GameObject>> backgroundsByRarity;
    bool showCountTextEvenWhenCountEqualOne = false;
    engine::Ref<engine::GameObject> notificationBadge;

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(const InventoryItemPtr& item, ItemData* itemData, bool isListedInInventory);
    void Initialize(InventoryUIManager* uiManager, const InventoryItemPtr& item, ItemData* itemData,
                    bool isListedInInventory);
    void Refresh();
    void OnLongPressed();
    void RefreshByOnCountChanged(int count);
    void ShowNotificationBadge();
    void HideNotificationBadge();
    void ShowMergedEffect();

    const InventoryItemPtr& Item() const { return _item; }
    ItemData* GetItemData() const { return _itemData; }
    UIDraggableElement* DraggableElement();
    bool IsListedInInventory() const { return _isListedInInventory; }
    // The frame index shown: rarity + level for upgradeable kinds, held to the list.
    int ShownFrameIndex() const { return _shownFrame; }

protected:
    void OnDestroy() override;

private:
    void Subscribe(const InventoryItemPtr& item);
    void Unsubscribe();
    void ShowFrame(int index);

    engine::Ref<InventoryUIManager> _uiManager;
    InventoryItemPtr _item;
    ItemData* _itemData = nullptr;
    engine::Ref<UIDraggableElement> _draggableElement;
    bool _isListedInInventory = false;
    bool _isSubToItemOnCountChange = false;
    bool _isSubToDraggable = false;
    std::weak_ptr<InventoryItem> _subscribedItem;
    engine::SubscriptionId _countSubscription = 0;
    int _shownFrame = -1;
};

}  // namespace game
