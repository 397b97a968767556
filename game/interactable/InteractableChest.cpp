/*
 * Opens a chest, throws its loot and keeps a saved record of the pieces not yet picked up.
 * DropLoot numbers the pieces and writes the record, and each pick-up strikes its own number out
 * through SettlePiece. At a later load RestoredAsOpened lays out what the record still holds,
 * under the same numbers, so a piece left lying is not lost.
 */
#include "game/interactable/InteractableChest.h"

#include <optional>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
#include "engine/data/UnreadableValue.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/inventory/InventoryManager.h"

namespace game {

ENGINE_REGISTER_TYPE(InteractableChest)

std::vector<InventoryItem> InteractableChest::PendingLoot() const {
    const std::string text = engine::Preferences::Current().GetString(PendingLootKey(), "");
    SavedItemList record;
    // A missing or unreadable record reads as an empty list here and is left untouched;
    // ReadPendingLoot is the one that sets it aside.
    if (text.empty() || !InventoryItemListRecord::Fault(text, "List").empty() ||
        !engine::JsonRecord::Read(text, record, PendingLootKey()))
        return {};
    return record.List;
}

void InteractableChest::OpenResult(bool isRightNow) {
    // A replayed opening only hides the chest; its remaining loot comes from RestoredAsOpened.
    if (!isRightNow) {
        GetGameObject().SetActive(false);
        return;
    }
    OpenLid();
    DropLoot();
    engine::Transform& self = GetTransform();
    engine::Ref<engine::GameObject> chest(&GetGameObject());
    engine::Tweens::Scale(self, kShrinkScale, kShrinkDuration)
        .SetDelay(kShrinkDelay)
        .SetEase(engine::Ease::InBack)
        .OnComplete([chest] {
            if (engine::GameObject* object = chest.Get()) object->SetActive(false);
        });
}

void InteractableChest::OpenLid() {
    engine::Transform* cap = capTransform.Get();
    if (!cap) return;
    // Ends a tween already running on the lid, which would otherwise compete with the opening
    // turn.
    engine::TweenService::Current().Kill(cap);
    if (const engine::Transform* target = capOpenTargetPoint.Get())
        engine::Tweens::LocalRotateQuaternion(*cap, target->LocalRotation(), kLidOpenDuration);
}

void InteractableChest::DropLoot() {
    auto* dropper = GetGameObject().GetComponent<CollectableDropResource>();
    if (!dropper) {
        engine::Log::Warning("InteractableChest '" + GetGameObject().Name() +
                             "' has no CollectableDropResource to drop");
        return;
    }
    const std::vector<Collectable*> thrown = dropper->Drop(1);
    if (!IsSavedOnce()) return;  // opens again at the next launch, with its loot
    // Saved in the opening's group: the chest is never saved as opened without it.
    SavedItemList pending;
    for (Collectable* piece : thrown) {
        if (!piece->GetItemData()) continue;
        // The number is the place in the saved list, so skipped pieces leave no gap: of three
        // thrown, the second without item data, the others get 0 and 1. Record and claim must
        // share it.
        const int n = static_cast<int>(pending.List.size());
        pending.List.emplace_back(piece->GetItemData()->ID, n, piece->Value());
        ClaimOnPickUp(*piece, n);
    }
    engine::Preferences::Current().SetString(PendingLootKey(), engine::JsonRecord::Write(pending));
}

void InteractableChest::ClaimOnPickUp(Collectable& collectable, int piece) const {
    // Captures the key and number by value and not the chest, which may be gone when the piece is
    // picked up.
    collectable.SetPickUpClaim([key = PendingLootKey(), piece] { SettlePiece(key, piece); });
}

void InteractableChest::SettlePiece(const std::string& key, int piece) {
    engine::PreferencesStore& store = engine::Preferences::Current();
    // Read afresh each time, since other pieces may have been settled since the drop.
    const std::string text = store.GetString(key, "");
    SavedItemList pending;
    // A record that became unreadable meanwhile is left for the next launch to keep aside.
    if (!InventoryItemListRecord::Fault(text, "List").empty() ||
        !engine::JsonRecord::Read(text, pending, key))
        return;
    // Matches the stored number, not the position: once piece 0 is gone, piece 1 sits first in the
    // list but is still found as 1. A number already struck out changes nothing.
    std::erase_if(pending.List,
                  [piece](const InventoryItem& e) { return e.UniqueInventoryIndex == piece; });
    store.SetString(key, engine::JsonRecord::Write(pending));
}

std::optional<std::vector<InventoryItem>> InteractableChest::ReadPendingLoot() {
    const std::string key = PendingLootKey();
    const std::optional<engine::PreferenceValue> saved = engine::Preferences::Current().Get(key);
    // No record means nothing is owed and gives an empty list; nullopt is kept for a record that
    // could not be used.
    if (!saved) return std::vector<InventoryItem>{};
    const std::string* text = std::get_if<std::string>(&*saved);
    std::string fault =
        text ? InventoryItemListRecord::Fault(*text, "List") : "a number, not a record text";
    SavedItemList pending;
    // An empty fault implies that text is not null, so the dereference relies on this order of
    // tests.
    if (fault.empty() && !engine::JsonRecord::Read(*text, pending, "saved \"" + key + "\""))
        fault = "it does not fit the pending loot record";
    InventoryManager* inventory = InventoryManager::Instance();
    for (const InventoryItem& piece : pending.List) {
        if (!fault.empty()) break;
        // One unknown item rejects the whole record. Without an inventory the check is skipped,
        // and RestoredAsOpened stops before it looks up any item.
        if (inventory && !inventory->GetItemDataByID(piece.DataID))
            fault = "it owes \"" + piece.DataID + "\", which is no item";
    }
    if (fault.empty()) return pending.List;
    engine::UnreadableValue::KeepAside(key, fault, "the chest lays out no loot");
    return std::nullopt;
}

void InteractableChest::RestoredAsOpened() {
    const std::optional<std::vector<InventoryItem>> pending = ReadPendingLoot();
    if (!pending || pending->empty()) return;
    auto* dropper = GetGameObject().GetComponent<CollectableDropResource>();
    InventoryManager* inventory = InventoryManager::Instance();
    if (!dropper || !inventory) {
        engine::Log::Error("InteractableChest '" + GetGameObject().Name() +
                           "' owes loot but has no CollectableDropResource or inventory to lay it "
                           "out; it stays owed");
        return;
    }
    const int count = static_cast<int>(pending->size());
    // Here n is only the place in the layout. If piece 0 of three was picked up earlier, n = 0
    // lays out piece 1, and the claim must carry that saved number.
    for (int n = 0; n < count; ++n) {
        const InventoryItem& piece = (*pending)[static_cast<size_t>(n)];
        // The lookup can be dereferenced because ReadPendingLoot has already found each ID in the
        // inventory. The record is not rewritten here, so a piece stays owed until it is picked
        // up.
        if (Collectable* c =
                dropper->Place(*inventory->GetItemDataByID(piece.DataID), piece.Count, n, count))
            ClaimOnPickUp(*c, piece.UniqueInventoryIndex);
    }
}

}  // namespace game
