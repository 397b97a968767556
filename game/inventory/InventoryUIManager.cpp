/*
 * Runs the inventory screen: opening and closing it, the list of weapon and armour tiles, the
 * health and damage bars, and the banners for collected items. RefreshList is the centre: it reads
 * the inventory's entries, matches them to existing tiles by unique id and builds tiles for the
 * rest. The first refresh that finds an inventory also initializes the equipment slots, once.
 * Tiles and banners are held as references that may become empty, so each use checks them first.
 * Banners form a separate pool that grows when all of them are showing.
 */
#include "game/inventory/InventoryUIManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/drag_drop_ui/UIDraggableElement.h"
#include "game/drag_drop_ui/UIElementSlot.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/inventory/CollectedInventoryItemInfoUIElement.h"
#include "game/inventory/InventoryItemInfoPopUp.h"
#include "game/inventory/InventoryItemUIElement.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/NewItemUnlockedPopUp.h"
#include "game/inventory/StatUIElement.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"

namespace game {

ENGINE_REGISTER_TYPE(InventoryUIManager)

namespace {

// Prefers the player held by GameManager and searches the scene only when the manager or its
// reference is empty. The result can still be null, so callers check it.
Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    if (gm && gm->Player) return gm->Player.Get();
    return engine::Runtime::Current().FindObjectOfType<Player>();
}

// Looked up again on each call instead of being cached, so a replaced player is picked up. Null
// without a player.
PlayerEquipmentManager* Equipment() {
    Player* player = ThePlayer();
    return player ? player->GetGameObject().GetComponentInChildren<PlayerEquipmentManager>(true)
                  : nullptr;
}

}  // namespace

void InventoryUIManager::Reflect(engine::TypeBuilder& t) {
    t.Field("openButtonObject", &InventoryUIManager::openButtonObject)
        .Field("group", &InventoryUIManager::group)
        .Field("itemUIElementPrefab", &InventoryUIManager::itemUIElementPrefab)
        .Field("inventoryItemInfoPopUp", &InventoryUIManager::inventoryItemInfoPopUp)
        .Field("equipmentSlots", &InventoryUIManager::equipmentSlots)
        .Field("mainSlot", &InventoryUIManager::mainSlot)
        .Field("collectedInventoryItemInfoUIElementReference",
               &InventoryUIManager::collectedInventoryItemInfoUIElementReference)
        .Field("statUIElementHealth", &InventoryUIManager::statUIElementHealth)
        .Field("statUIElementDamage", &InventoryUIManager::statUIElementDamage)
        .Field("closeButton", &InventoryUIManager::closeButton)
        .Field("newItemUnlockedPopUp", &InventoryUIManager::newItemUnlockedPopUp);
}

// Hides both templates, which live in the scene as ordinary objects, and connects the open and
// close buttons. Each reference is optional: an unset one skips just its own step.
void InventoryUIManager::Init() {
    if (CollectedInventoryItemInfoUIElement* reference =
            collectedInventoryItemInfoUIElementReference.Get()) {
        // The reference banner is itself part of the pool. Being hidden right after, it is free to
        // serve the first collected item before any copy is made.
        _collectedInventoryItemInfoUIElements.push_back(reference);
        reference->GetGameObject().SetActive(false);
    }
    if (engine::GameObject* templ = itemUIElementPrefab.Get()) templ->SetActive(false);
    if (engine::Button* close = closeButton.Get())
        SubscribeWhileAlive(close->onClick, [this] { OnClickCloseInventoryButton(); });
    if (engine::GameObject* open = openButtonObject.Get())
        if (auto* button = open->GetComponent<engine::Button>())
            SubscribeWhileAlive(button->onClick, [this] { OnClickShowInventoryButton(); });
}

void InventoryUIManager::Start() {
    StartSequence(RefreshAfterTwoFrames());
}

// Whichever RefreshList comes first also sets up the equipment slots, so opening the screen before
// this wait ends does that work earlier, and this call then only refreshes.
engine::Sequence InventoryUIManager::RefreshAfterTwoFrames() {
    // The inventory's first tile list: after the first frame's end and one frame more.
    co_await engine::EndOfFrame{};
    co_await engine::NextFrame{};
    RefreshList();
}

// Tests the whole hierarchy, so the screen also counts as closed when a parent of the group is
// inactive.
bool InventoryUIManager::IsOpen() const {
    const engine::GameObject* root = group.Get();
    return root && root->IsActiveInHierarchy();
}

bool InventoryUIManager::IsItemInfoPopUpShowing() const {
    const InventoryItemInfoPopUp* popUp = inventoryItemInfoPopUp.Get();
    return popUp && popUp->IsShowing();
}

// The overlay and the quest label are handled independently; when one is absent the other is still
// switched.
void InventoryUIManager::SetOtherScreensShown(bool isShown) {
    if (UIManager* ui = UIManager::Instance())
        if (UIOverlay* overlay = ui->overlay.Get()) {
            if (isShown)
                overlay->ShowCollectedItemUIElements();
            else
                overlay->HideCollectedItemUIElements();
        }
    if (QuestsManager* quests = QuestsManager::Instance())
        if (QuestUI* label = quests->UI()) {
            if (isShown)
                label->ShowLabel();
            else
                label->HideLabel();
        }
}

void InventoryUIManager::OnClickShowInventoryButton() {
    if (PlayerEquipmentManager* equipment = Equipment()) equipment->StartInventorySequence();
    if (engine::GameObject* root = group.Get()) root->SetActive(true);
    RefreshList();
    HideOpenButton();
    SetOtherScreensShown(false);
}

// Undoes the steps of OnClickShowInventoryButton, after first hiding an item pop-up that is still
// showing. The list is not refreshed here, since opening does that.
void InventoryUIManager::OnClickCloseInventoryButton() {
    if (InventoryItemInfoPopUp* popUp = inventoryItemInfoPopUp.Get(); popUp && popUp->IsShowing())
        popUp->HidePopUp();
    if (PlayerEquipmentManager* equipment = Equipment()) equipment->EndInventorySequence();
    if (engine::GameObject* root = group.Get()) root->SetActive(false);
    ShowOpenButton();
    SetOtherScreensShown(true);
}

void InventoryUIManager::ShowOpenButton() {
    if (engine::GameObject* open = openButtonObject.Get()) open->SetActive(true);
}

void InventoryUIManager::HideOpenButton() {
    if (engine::GameObject* open = openButtonObject.Get()) open->SetActive(false);
}

// Compares unique ids, not entry pointers, so a tile still matches if the inventory holds a
// different object for the same id. Empty references and tiles without an item are passed over.
InventoryItemUIElement* InventoryUIManager::FindUIElement(const std::string& uniqueID) const {
    for (const auto& ref : _uiElements)
        if (InventoryItemUIElement* e = ref.Get();
            e && e->Item() && e->Item()->UniqueID() == uniqueID)
            return e;
    return nullptr;
}

// Only forgets the tile; the object itself is not destroyed here. Empty references are swept out
// in the same pass.
void InventoryUIManager::RemoveUIElement(InventoryItemUIElement* element) {
    std::erase_if(_uiElements, [&](const engine::Ref<InventoryItemUIElement>& r) {
        return !r || r.Get() == element;
    });
}

void InventoryUIManager::RefreshList() {
    InventoryManager* inventory = InventoryManager::Instance();
    UIElementSlot* list = mainSlot.Get();
    engine::GameObject* templ = itemUIElementPrefab.Get();
    if (!inventory) return;
    std::vector<engine::Ref<InventoryItemUIElement>> next;
    // Works on a copy of the list, so the loop stays valid even if code called for a tile changes
    // the inventory.
    const std::vector<InventoryItemPtr> entries = inventory->Items();
    for (const InventoryItemPtr& entry : entries) {
        ItemData* data = inventory->GetItemDataByID(entry->DataID);
        // Entries without a definition, of other types or with no units left get no tile.
        if (!data || (data->Type != ItemTypes::Weapon && data->Type != ItemTypes::Armor) ||
            entry->Count <= 0)
            continue;
        // An existing tile is refreshed but not attached to the main slot again, so it stays in
        // whatever slot now holds it.
        InventoryItemUIElement* tile = FindUIElement(entry->UniqueID());
        if (tile) {
            tile->Refresh();
        } else {
            if (!templ || !list) {
                engine::Log::Error("InventoryUIManager '" + GetGameObject().Name() +
                                   "': no tile template or main slot; the list stays empty");
                break;
            }
            engine::GameObject* made =
                engine::Runtime::Current().Instantiate(*templ, &list->ElementParent());
            made->SetName("Item " + entry->UniqueID());
            tile = made->GetComponent<InventoryItemUIElement>();
            // The useless copy is destroyed, and the loop ends because further copies of the same
            // template would fail alike.
            if (!tile) {
                engine::Log::Error(
                    "InventoryUIManager: the tile template has no InventoryItemUIElement");
                engine::Runtime::Current().Destroy(made);
                break;
            }
            tile->Initialize(this, entry, data, true);
            if (UIDraggableElement* drag = tile->DraggableElement()) {
                drag->BackupSlot = list;
                list->AddElementWithoutDrop(drag);
            }
        }
        next.push_back(tile);
        // Moves stackable tiles to the front one at a time, which reverses them: with stackable
        // entries A then B, A goes first, then B goes ahead of it. Reused tiles are moved again on
        // every refresh.
        if (data->IsStackable) tile->GetTransform().SetAsFirstSibling();
    }
    // Replaced only after the loop, because FindUIElement searches the old list while the new one
    // is being built.
    _uiElements = std::move(next);
    RefreshStatTexts();
    if (!_isInitialized) Initialize();
}

// The flag is set before the slots are initialized, so a slot that triggers RefreshList in turn
// cannot start this again.
void InventoryUIManager::Initialize() {
    if (_isInitialized) return;
    _isInitialized = true;
    for (const auto& ref : equipmentSlots)
        if (InventoryEquipmentSlot* slot = ref.Get()) slot->Initialize(this);
    RefreshStatTexts();
}

// Without a player the bars keep what they last showed. Both use fixed ranges, independent of the
// items owned.
void InventoryUIManager::RefreshStatTexts() {
    Player* player = ThePlayer();
    if (!player) return;
    if (StatUIElement* health = statUIElementHealth.Get())
        health->Initialize(player->MaxHealth(), kHealthBarMin, kHealthBarMax);
    if (StatUIElement* damage = statUIElementDamage.Get())
        damage->Initialize(player->DamagePower(), kDamageBarMin, kDamageBarMax);
}

void InventoryUIManager::ShowInventoryItemInfoPopUp(InventoryItemUIElement* uiElement,
                                                    const InventoryItemPtr& inventoryItem,
                                                    ItemData* itemData,
                                                    bool isItemListedInInventory) {
    if (InventoryItemInfoPopUp* popUp = inventoryItemInfoPopUp.Get())
        popUp->Initialize(this, uiElement, inventoryItem, itemData, isItemListedInInventory);
}

// Shows the item on the first inactive banner, copying the reference when none is free. The
// banner's pool index is passed on as its position: with banners 0 and 2 showing and 1 hidden, 1
// is reused at position 1; with all three showing, a copy gets position 3.
void InventoryUIManager::ShowCollectedInventoryItemInfo(ItemData* collectItemData) {
    if (!collectItemData) return;
    CollectedInventoryItemInfoUIElement* banner = nullptr;
    size_t position = 0;
    for (size_t i = 0; i < _collectedInventoryItemInfoUIElements.size(); ++i)
        if (CollectedInventoryItemInfoUIElement* b = _collectedInventoryItemInfoUIElements[i].Get();
            b && !b->GetGameObject().IsActiveSelf()) {
            banner = b;
            position = i;
            break;
        }
    CollectedInventoryItemInfoUIElement* reference =
        collectedInventoryItemInfoUIElementReference.Get();
    if (!banner) {
        if (!reference) return;
        engine::GameObject* made = engine::Runtime::Current().Instantiate(
            reference->GetGameObject(), reference->GetTransform().Parent());
        banner = made->GetComponent<CollectedInventoryItemInfoUIElement>();
        // Read before the push, so the size equals the index the new banner is about to take.
        position = _collectedInventoryItemInfoUIElements.size();
        _collectedInventoryItemInfoUIElements.push_back(banner);
    }
    banner->Show(*collectItemData, reference, static_cast<int>(position));
}

// Updates one existing tile and does nothing when the item has none; a newly added entry needs
// RefreshList to get its tile.
void InventoryUIManager::RefreshTargetUIElement(const InventoryItemPtr& item) {
    if (!item) return;
    if (InventoryItemUIElement* tile = FindUIElement(item->UniqueID())) tile->Refresh();
}

// Destroys the tile objects and leaves the list empty until the next RefreshList builds new ones.
// The equipment slots are not initialized again by that, as _isInitialized keeps its value.
void InventoryUIManager::ResetList() {
    for (const auto& ref : _uiElements)
        if (InventoryItemUIElement* tile = ref.Get())
            engine::Runtime::Current().Destroy(&tile->GetGameObject());
    _uiElements.clear();
}

}  // namespace game
