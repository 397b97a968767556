/*
 * Counts a bound set of owed items down in place and mirrors it as a JSON record in the
 * preferences store. Binding reads the stored value and either writes a first record, restores the
 * owed counts or sets an unreadable value aside. After that, each payment lowers one entry,
 * refreshes the board and raises its event, with the record saved inside the same group.
 * Completion goes through one flag, so an emptied set raises it once until the area is reset or
 * bound to another id.
 */
#include "game/unlockable_areas/SpendArea.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <variant>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/data/UnreadableValue.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/managers/AppManager.h"
#include "game/unlockable_areas/SpendAreaUI.h"

namespace game {

ENGINE_REGISTER_TYPE(SpendArea)

namespace {

engine::PreferencesStore& Store() {
    return engine::Preferences::Current();
}

}  // namespace

void SpendArea::Reflect(engine::TypeBuilder& t) {
    t.Field("uiParent", &SpendArea::uiParent)
        .Field("_ui", &SpendArea::_ui)
        .Field("hideUIIfPlayerNotHere", &SpendArea::hideUIIfPlayerNotHere)
        .Field("sendOutOfProductInfoRepeatedly", &SpendArea::sendOutOfProductInfoRepeatedly)
        .Field("spendDelay", &SpendArea::spendDelay)
        .Field("isCanInteractWhileInAttackMode", &SpendArea::isCanInteractWhileInAttackMode);
}

SpendAreaUI* SpendArea::UI() const {
    return _ui.Get();
}

void SpendArea::SetUI(SpendAreaUI* ui) {
    _ui = ui;
    RefreshUI();
}

std::string SpendArea::ItemRequirementsSave() const {
    return Store().GetString(SaveKey(), "");
}

void SpendArea::SetItemRequirementsSave(const std::string& text) {
    if (_isSaveHeldBack) return;  // reported when the record was read
    Store().SetString(SaveKey(), text);
}

void SpendArea::Initialize(const std::string& id,
                           std::shared_ptr<ItemRequirements> itemRequirements, bool resetSave) {
    if (!itemRequirements) {
        engine::Log::Error("SpendArea '" + GetGameObject().Name() + "': Initialize(\"" + id +
                           "\") without a requirement set is refused");
        return;
    }
    // Save still needs the old id and the old set, so this block runs before both are replaced.
    // The two flags belong to the old id: left set, they would stop the new set from completing or
    // from being written.
    if (!_id.empty() && _id != id) {
        // A travelling area keeps the progress of every set it was bound to.
        if (_itemRequirements) Save();
        _isCompleted = false;
        _isSaveHeldBack = false;
        if (SpendAreaUI* ui = _ui.Get()) ui->ResetUIElements();
    }
    _id = id;
    _itemRequirements = std::move(itemRequirements);
    // Copied before the restore below, which can shorten List and lower its counts in the shared
    // object.
    _required = _itemRequirements->List;
    if (resetSave) {
        _isCompleted = false;
        ResetSave();
    }
    const std::optional<engine::PreferenceValue> saved = Store().Get(SaveKey());
    const std::string* text = saved ? std::get_if<std::string>(&*saved) : nullptr;
    if (!saved || (text && text->empty())) {
        Save();
    } else if (!text) {
        KeepUnreadableRecord("a number, not a record text");
    } else {
        RestoreFromRecord(*text);
    }
    RefreshUI();
    SubscribeToApplication();
    if (hideUIIfPlayerNotHere)
        if (SpendAreaUI* ui = _ui.Get()) ui->HideCanvasGroup(false);
}

// The checks go from the raw text to the parsed entries, and the first fault ends them. The bound
// set is touched only after all have passed.
void SpendArea::RestoreFromRecord(const std::string& text) {
    std::string fault = InventoryItemListRecord::Fault(text, "List");
    SavedItemList saved;
    if (fault.empty() && !engine::JsonRecord::Read(text, saved, "saved \"" + SaveKey() + "\""))
        fault = "it does not fit the requirements record";
    if (fault.empty()) fault = UnrequiredEntry(saved);
    if (!fault.empty()) {
        KeepUnreadableRecord(fault);
        return;
    }
    std::unordered_map<std::string, int> savedCounts;
    for (const InventoryItem& entry : saved.List)
        savedCounts.emplace(entry.UniqueID(), entry.Count);
    std::vector<InventoryItem> owed;
    // Walks the required entries, not the saved ones, so their order is kept and one absent from
    // the record counts as paid. With 5 wood and 3 stone required, a record holding only wood at 2
    // leaves 2 wood owed and the stone paid.
    for (const InventoryItem& entry : _itemRequirements->List) {
        const auto found = savedCounts.find(entry.UniqueID());
        if (found == savedCounts.end() || found->second <= 0) continue;  // paid off
        int count = found->second;
        if (count > entry.Count) {
            engine::Log::Warning("Saved \"" + SaveKey() + "\" owes " + std::to_string(count) + " " +
                                 entry.UniqueID() + " but only " + std::to_string(entry.Count) +
                                 " are required; " + std::to_string(entry.Count) + " are owed");
            count = entry.Count;
        }
        owed.emplace_back(entry.DataID, entry.UniqueInventoryIndex, count);
    }
    _itemRequirements->List = std::move(owed);
    if (_itemRequirements->IsEmpty() && !_isCompleted) {
        // Set before raising, so a listener that calls CheckIfCompleted gets no second event. An
        // owner has to be subscribed before it calls Initialize to hear this one.
        _isCompleted = true;
        OnCompleted.Raise(false);
    }
}

std::string SpendArea::UnrequiredEntry(const SavedItemList& saved) const {
    // An entry the set does not hold would leave the set's own entries absent,
    // which reads as paid: such a record is not this set's.
    for (const InventoryItem& entry : saved.List) {
        const bool isRequired =
            std::any_of(_itemRequirements->List.begin(), _itemRequirements->List.end(),
                        [&](const InventoryItem& e) { return e.UniqueID() == entry.UniqueID(); });
        if (!isRequired)
            return "it owes " + entry.UniqueID() + ", which this area does not require";
    }
    return {};
}

// Save may replace the stored value only once a copy exists. When copying fails, the flag makes
// later writes return early and the original stays in place.
void SpendArea::KeepUnreadableRecord(const std::string& fault) {
    if (!engine::UnreadableValue::KeepAside(SaveKey(), fault,
                                            "the area starts from its requirements")) {
        _isSaveHeldBack = true;
        return;
    }
    Save();
}

int SpendArea::ItemSpent(const ItemData& itemData, int count) {
    if (!_itemRequirements || count <= 0) return 0;
    InventoryItem* entry = _itemRequirements->FindFirstByDataID(itemData.ID);
    if (!entry) return 0;
    // Only the first entry of this kind is lowered, and by no more than it owes: 5 units offered
    // against 3 owed take 3, and 3 is returned.
    const int taken = std::min(count, entry->Count);
    // Built before the decrease, which may remove the entry from the list and leave the pointer
    // unusable.
    const InventoryItem left(entry->DataID, entry->UniqueInventoryIndex, 0);
    if (_itemRequirements->DecreaseTargetRequirementCount(*entry, taken))
        if (SpendAreaUI* ui = _ui.Get()) ui->AnItemRemoved(left);
    RefreshUI();
    // The payment, its completion and whatever the completion saves (a building's
    // level, an unlock) reach the store together, inside the payer's own group.
    engine::SaveGroup group;
    if (!_itemRequirements->IsEmpty()) Save();  // completion saves on its own
    // On the last unit, listeners here find the set empty while IsCompleted is still false; the
    // flag changes in the next call.
    OnItemSpent.Raise();
    CheckIfCompleted();
    return taken;
}

void SpendArea::CheckIfCompleted(bool isJustNow) {
    if (!_itemRequirements || !_itemRequirements->IsEmpty() || _isCompleted) return;
    Complete(isJustNow);
}

void SpendArea::Complete(bool isJustNow) {
    engine::SaveGroup group;  // the record and what the completion raises
    // The flag and the record come before the event, so listeners see a finished area and a nested
    // CheckIfCompleted returns at once.
    _isCompleted = true;
    Save();
    OnCompleted.Raise(isJustNow);
}

void SpendArea::Save() {
    if (!_itemRequirements) return;
    SetItemRequirementsSave(engine::JsonRecord::Write(*_itemRequirements));
}

void SpendArea::ResetSave() {
    SetItemRequirementsSave("");
}

void SpendArea::SetAsCompletedForcefully() {
    if (_isCompleted) return;
    // The old set is shared with the owner, so it is replaced, not cleared. Required() is left
    // alone, so required minus owed then reads as all paid.
    _itemRequirements = std::make_shared<ItemRequirements>();
    RefreshUI();
    Complete(true);
}

void SpendArea::Editor_Complete() {
    if (!_itemRequirements || _isCompleted) return;
    _itemRequirements->List.clear();
    RefreshUI();
    Complete(true);
}

void SpendArea::SetTitleText(const std::string& title) {
    if (SpendAreaUI* ui = _ui.Get()) ui->SetTitleText(title);
}

void SpendArea::OnPlayerEnter() {
    if (hideUIIfPlayerNotHere)
        if (SpendAreaUI* ui = _ui.Get()) ui->ShowCanvasGroup(true);
    ScaleBoard(kEnteredBoardScale);
}

void SpendArea::OnPlayerExit() {
    if (hideUIIfPlayerNotHere)
        if (SpendAreaUI* ui = _ui.Get()) ui->HideCanvasGroup(true);
    ScaleBoard(1);
}

void SpendArea::ScaleBoard(float to) {
    engine::Transform* board = uiParent.Get();
    if (!board) return;
    // Ends a scale still running from the last enter or exit, so two tweens do not pull the board
    // toward 1.2 and 1 at once.
    engine::TweenService::Current().Kill(board);
    engine::Tweens::Scale(*board, to, kPresentationSeconds);
}

void SpendArea::OnApplicationQuitOrPause(bool isGameStopped) {
    if (isGameStopped) Save();
}

void SpendArea::RefreshUI() {
    SpendAreaUI* ui = _ui.Get();
    if (!ui) return;
    ui->Initialize(this);
    ui->Refresh();
}

void SpendArea::SubscribeToApplication() {
    // Once per area, ended with it: the application manager outlives scenes.
    if (_isSubscribedToApplication) return;
    AppManager* app = AppManager::Instance();
    // The flag stays false when there is no manager yet, so the next Initialize tries again.
    if (!app) return;
    _isSubscribedToApplication = true;
    SubscribeWhileAlive(app->OnApplicationQuitOrPause,
                        [this](bool isGameStopped) { OnApplicationQuitOrPause(isGameStopped); });
}

}  // namespace game
