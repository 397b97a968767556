#include "game/unlockable_areas/SpendArea.h"

#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/Preferences.h"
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
    if (!_id.empty() && _id != id) {
        // A travelling area keeps the progress of every set it was bound to.
        if (_itemRequirements) Save();
        _isCompleted = false;
        _isSaveHeldBack = false;
        if (SpendAreaUI* ui = _ui.Get()) ui->ResetUIElements();
    }
    _id = id;
    _itemRequirements = std::move(itemRequirements);
    _required = _itemRequirements->List;
    if (resetSave) {
        _isCompleted = false;
        ResetSave();
    }
    const std::string text = ItemRequirementsSave();
    if (text.empty()) {
        Save();
    } else {
        RestoreFromRecord(text);
    }
    RefreshUI();
    SubscribeToApplication();
    if (hideUIIfPlayerNotHere)
        if (SpendAreaUI* ui = _ui.Get()) ui->HideCanvasGroup(false);
}

void SpendArea::RestoreFromRecord(const std::string& text) {
    const std::string fault = InventoryItemListRecord::Fault(text, "List");
    ItemRequirements saved;
    if (!fault.empty() || !engine::JsonRecord::Read(text, saved, "saved \"" + SaveKey() + "\"")) {
        KeepUnreadableRecord(text,
                             fault.empty() ? "it does not fit the requirements record" : fault);
        return;
    }
    std::unordered_map<std::string, int> savedCounts;
    for (const InventoryItem& entry : saved.List)
        savedCounts.emplace(entry.UniqueID(), entry.Count);
    std::vector<InventoryItem> owed;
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
        _isCompleted = true;
        OnCompleted.Raise(false);
    }
}

void SpendArea::KeepUnreadableRecord(const std::string& text, const std::string& fault) {
    const std::string kept = InventoryItemListRecord::KeepUnreadable(SaveKey() + UnreadableSuffix, text);
    const bool isKept = !kept.empty();
    const std::string head = "Saved \"" + SaveKey() + "\" is unreadable (" + fault + "); ";
    if (!isKept) {
        _isSaveHeldBack = true;
        engine::Log::Error(
            head +
            "it could not be copied aside, so it is left as it is and this area's progress "
            "is not saved in this run");
        return;
    }
    engine::Log::Error(head + "its text is kept under \"" + kept +
                       "\" and the area starts from its requirements");
    Save();
}

int SpendArea::ItemSpent(const ItemData& itemData, int count) {
    if (!_itemRequirements || count <= 0) return 0;
    InventoryItem* entry = _itemRequirements->FindFirstByDataID(itemData.ID);
    if (!entry) return 0;
    const int taken = std::min(count, entry->Count);
    const InventoryItem left(entry->DataID, entry->UniqueInventoryIndex, 0);
    if (_itemRequirements->DecreaseTargetRequirementCount(*entry, taken))
        if (SpendAreaUI* ui = _ui.Get()) ui->AnItemRemoved(left);
    RefreshUI();
    if (!_itemRequirements->IsEmpty()) Save();  // completion saves on its own
    OnItemSpent.Raise();
    CheckIfCompleted();
    return taken;
}

void SpendArea::CheckIfCompleted() {
    if (!_itemRequirements || !_itemRequirements->IsEmpty() || _isCompleted) return;
    Complete();
}

void SpendArea::Complete() {
    _isCompleted = true;
    Save();
    OnCompleted.Raise(true);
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
    _itemRequirements = std::make_shared<ItemRequirements>();
    RefreshUI();
    Complete();
}

void SpendArea::Editor_Complete() {
    if (!_itemRequirements || _isCompleted) return;
    _itemRequirements->List.clear();
    RefreshUI();
    Complete();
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
    if (!app) return;
    _isSubscribedToApplication = true;
    SubscribeWhileAlive(app->OnApplicationQuitOrPause,
                        [this](bool isGameStopped) { OnApplicationQuitOrPause(isGameStopped); });
}

}  // namespace game
