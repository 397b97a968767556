/*
 * Draws one item tile and keeps a listed one in step with its entry. Initialize stores the entry
 * and its definition, sets the icon and decides which labels show, then ends in Refresh, which
 * writes the count, level and frame. A listed tile subscribes to its entry's OnCountChanged, so
 * later changes run Refresh again without Initialize. At a count of 0, Refresh removes and
 * destroys a listed tile but only hides an unlisted one.
 */
#include "game/inventory/InventoryItemUIElement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/Tweens.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryUIManager.h"
#include "game/inventory/ItemData.h"
#include "game/ui/ItemIconPalette.h"

namespace game {

ENGINE_REGISTER_TYPE(InventoryItemUIElement)

namespace {
constexpr float kMergedEffectSeconds = 0.25f;
}

void InventoryItemUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("group", &InventoryItemUIElement::group)
        .Field("iconImage", &InventoryItemUIElement::iconImage)
        .Field("countText", &InventoryItemUIElement::countText)
        .Field("countTextPrefix", &InventoryItemUIElement::countTextPrefix)
        .Field("levelText", &InventoryItemUIElement::levelText)
        .Field("backgroundsByRarity", &InventoryItemUIElement::backgroundsByRarity)
        .Field("showCountTextEvenWhenCountEqualOne",
               &InventoryItemUIElement::showCountTextEvenWhenCountEqualOne)
        .Field("notificationBadge", &InventoryItemUIElement::notificationBadge);
}

// Looked up once and then kept. Gives null when the object has no such component, and the next
// call looks again.
UIDraggableElement* InventoryItemUIElement::DraggableElement() {
    if (!_draggableElement) _draggableElement = GetComponent<UIDraggableElement>();
    return _draggableElement.Get();
}

void InventoryItemUIElement::Initialize(const InventoryItemPtr& item, ItemData* itemData,
                                        bool isListedInInventory) {
    Initialize(InventoryUIManager::Instance(), item, itemData, isListedInInventory);
}

void InventoryItemUIElement::Initialize(InventoryUIManager* uiManager, const InventoryItemPtr& item,
                                        ItemData* itemData, bool isListedInInventory) {
    // Refresh may have hidden an unlisted tile whose count was 0, so a reused tile is switched on
    // first.
    GetGameObject().SetActive(true);
    _uiManager = uiManager;
    _isListedInInventory = isListedInInventory;
    // Compared before _item is overwritten below. The same entry again keeps its subscription.
    if (isListedInInventory && item != _item) Subscribe(item);
    if (!item) Unsubscribe();
    _item = item;
    _itemData = itemData;
    if (UIDraggableElement* drag = DraggableElement()) {
        if (itemData) drag->SlotType = itemData->Type;
        // Initialize can run many times on one tile; without the flag each run would add a handler
        // and one press would ask for the pop-up several times.
        if (!_isSubToDraggable) {
            _isSubToDraggable = true;
            engine::Ref<InventoryItemUIElement> self = this;
            SubscribeWhileAlive(drag->OnPointerUpped, [self] {
                if (self) self->OnLongPressed();
            });
        }
    }
    if (engine::Image* icon = iconImage.Get(); icon && itemData) {
        icon->icon = itemData->Icon;
        icon->color = ItemIconPalette::ColorOf(itemData->Icon, icon->color);
    }
    if (engine::Text* count = countText.Get(); count && itemData && item) {
        // A stack of 2 or more shows its count, a stack of 1 only with the flag set, and an
        // unstackable item never does.
        const bool isShown =
            itemData->IsStackable &&
            (item->Count >= 2 || (item->Count == 1 && showCountTextEvenWhenCountEqualOne));
        count->GetGameObject().SetActive(isShown);
    }
    if (engine::Text* level = levelText.Get(); level && itemData)
        level->GetGameObject().SetActive(itemData->IsUpgradeable);
    // Refresh returns early without an entry, so this is the frame that stays on a tile given only
    // a definition.
    if (itemData) ShowFrame(static_cast<int>(itemData->Rarity));
    Refresh();
}

// Dropping the old subscription first means a tile follows one entry at a time.
void InventoryItemUIElement::Subscribe(const InventoryItemPtr& item) {
    Unsubscribe();
    if (!item) return;
    engine::Ref<InventoryItemUIElement> self = this;
    _countSubscription = item->OnCountChanged.Subscribe([self](int count) {
        if (self) self->RefreshByOnCountChanged(count);
    });
    _subscribedItem = item;
    _isSubToItemOnCountChange = true;
}

// The weak pointer gives null when the entry is already gone, and there is then nothing to
// unsubscribe from. A second call does nothing.
void InventoryItemUIElement::Unsubscribe() {
    if (const InventoryItemPtr old = _subscribedItem.lock())
        old->OnCountChanged.Unsubscribe(_countSubscription);
    _subscribedItem.reset();
    _isSubToItemOnCountChange = false;
}

void InventoryItemUIElement::OnDestroy() {
    Unsubscribe();
}

void InventoryItemUIElement::ShowFrame(int index) {
    if (backgroundsByRarity.empty()) return;
    // With 5 frames an index of 6 shows the last one, 4. Just that frame is switched on and the
    // others off.
    _shownFrame = std::clamp(index, 0, static_cast<int>(backgroundsByRarity.size()) - 1);
    for (size_t i = 0; i < backgroundsByRarity.size(); ++i)
        if (engine::GameObject* frame = backgroundsByRarity[i].Get())
            frame->SetActive(static_cast<int>(i) == _shownFrame);
}

void InventoryItemUIElement::Refresh() {
    if (!_item) return;
    if (_item->Count <= 0) {
        if (_isListedInInventory) {
            // Taken out of the manager's list before the object is destroyed, so the manager is
            // not left listing a dead tile.
            if (InventoryUIManager* ui = _uiManager.Get()) ui->RemoveUIElement(this);
            engine::Runtime::Current().Destroy(&GetGameObject());
        } else {
            GetGameObject().SetActive(false);
        }
        return;
    }
    if (engine::Text* count = countText.Get())
        count->SetText(countTextPrefix + IntegerExtensions::LargeIntToString(_item->Count));
    if (_itemData) {
        // Levels count from 0 and are shown from 1. With a maximum of 4, level 3 reads "Lv. 4" and
        // level 4 reads "Max Lv.".
        const int level = _itemData->IsUpgradeable ? _item->Level() : 0;
        if (engine::Text* levelLabel = levelText.Get()) {
            const bool isMax =
                _itemData->UpgradeMaxLevel >= 0 && level >= _itemData->UpgradeMaxLevel;
            levelLabel->SetText(isMax ? "Max Lv." : "Lv. " + std::to_string(level + 1));
        }
        // An upgradeable item of rarity 1 at level 2 shows frame 3.
        ShowFrame(static_cast<int>(_itemData->Rarity) + level);
    }
    // Every refresh of a non-empty entry clears the badge, so ShowNotificationBadge has to come
    // after Initialize or Refresh.
    HideNotificationBadge();
}

// The passed count is not needed: the inventory changes the entry before raising the event, and
// Refresh reads it from there.
void InventoryItemUIElement::RefreshByOnCountChanged(int) {
    Refresh();
}

void InventoryItemUIElement::OnLongPressed() {
    if (InventoryUIManager* ui = _uiManager.Get())
        ui->ShowInventoryItemInfoPopUp(this, _item, _itemData, _isListedInInventory);
}

void InventoryItemUIElement::ShowNotificationBadge() {
    if (engine::GameObject* badge = notificationBadge.Get()) badge->SetActive(true);
}

void InventoryItemUIElement::HideNotificationBadge() {
    if (engine::GameObject* badge = notificationBadge.Get()) badge->SetActive(false);
}

void InventoryItemUIElement::ShowMergedEffect() {
    // Scales the inner group when there is one, else the tile itself. It starts at nothing and the
    // OutBack ease swings slightly past full size before settling.
    engine::Transform& root = group ? group->GetTransform() : GetTransform();
    root.SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(root, 1.0f, kMergedEffectSeconds).SetEase(engine::Ease::OutBack);
}

}  // namespace game
