/*
 * Runs one pick from offer to answer. Initialize fetches the options, stops the player, fills the
 * views and selects one; clicks on views come back through AnOptionSelected, which updates the
 * selection, the price and the confirm button. Confirm and cancel both end in Close, which frees
 * the player and reports the chosen option, or null, to the manager. The quest panel is hidden
 * while the screen is open and shown again on closing.
 */
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/Tweens.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradeOptionUIElement.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"
#include "game/ui/UIGamePlay.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradeOptionSelectUI)

void PlayerUpgradeOptionSelectUI::Reflect(engine::TypeBuilder& t) {
    t.Field("canvasGroup", &PlayerUpgradeOptionSelectUI::canvasGroup)
        .Field("confirmButtonObject", &PlayerUpgradeOptionSelectUI::confirmButtonObject)
        .Field("priceText", &PlayerUpgradeOptionSelectUI::priceText)
        .Field("confirmButtonCanvasGroup", &PlayerUpgradeOptionSelectUI::confirmButtonCanvasGroup)
        .Field("confirmButton", &PlayerUpgradeOptionSelectUI::confirmButton)
        .Field("cancelButton", &PlayerUpgradeOptionSelectUI::cancelButton)
        .Field("optionsParent", &PlayerUpgradeOptionSelectUI::optionsParent);
}

PlayerUpgradeOptionSelectUI* PlayerUpgradeOptionSelectUI::Find() {
    // The scene is searched only when a link in the UI manager's chain is missing.
    if (UIManager* ui = UIManager::Instance())
        if (UIGamePlay* play = ui->gamePlay.Get())
            if (PlayerUpgradeOptionSelectUI* screen = play->PlayerUpgradeOptionSelectUI.Get())
                return screen;
    return engine::Runtime::Current().FindObjectOfType<PlayerUpgradeOptionSelectUI>(true);
}

void PlayerUpgradeOptionSelectUI::Awake() {
    // The handlers capture a Ref and check it on each click instead of holding a bare pointer to
    // the screen.
    engine::Ref<PlayerUpgradeOptionSelectUI> self(this);
    if (engine::Button* confirm = confirmButton.Get())
        SubscribeWhileAlive(confirm->onClick, [self] {
            if (auto* ui = self.Get()) ui->OnClickConfirm();
        });
    if (engine::Button* cancel = cancelButton.Get())
        SubscribeWhileAlive(cancel->onClick, [self] {
            if (auto* ui = self.Get()) ui->OnClickCancel();
        });
}

engine::GameObject& PlayerUpgradeOptionSelectUI::Root() const {
    engine::CanvasGroup* group = canvasGroup.Get();
    return group ? group->GetGameObject() : GetGameObject();
}

// Tests the whole hierarchy, so the screen also counts as closed when a parent of its root is
// inactive.
bool PlayerUpgradeOptionSelectUI::IsOpen() const {
    return Root().IsActiveInHierarchy();
}

void PlayerUpgradeOptionSelectUI::CollectViews() {
    // Rebuilt at each opening, so views added or removed since the last one are taken into
    // account. The order found here decides which view gets which option.
    _uiElements.clear();
    engine::Transform& parent = optionsParent ? *optionsParent.Get() : Root().GetTransform();
    for (PlayerUpgradeOptionUIElement* view :
         parent.GetGameObject().GetComponentsInChildren<PlayerUpgradeOptionUIElement>(true))
        _uiElements.emplace_back(view);
}

bool PlayerUpgradeOptionSelectUI::Initialize(PlayerUpgradesManager* manager) {
    const std::vector<PlayerUpgradeOptionData*> options =
        manager ? manager->GetOptions(PlayerUpgradesManager::kOfferedOptionCount)
                : std::vector<PlayerUpgradeOptionData*>{};
    // Nothing to offer means nothing to select or confirm: the screen would
    // hold a frozen player with no way on.
    if (options.empty()) return false;
    // Stored before a view is selected below, because AnOptionSelected reports the choice through
    // it.
    _manager = manager;
    if (GameManager* gm = GameManager::Instance())
        if (Player* player = gm->Player.Get()) player->SetIsCanMove(false);
    CollectViews();
    // Views are reused between openings. Hiding them all first keeps a leftover from showing when
    // fewer options are offered: with three views and two options, the third stays hidden.
    for (auto& view : _uiElements)
        if (view) view->GetGameObject().SetActive(false);
    if (engine::GameObject* confirm = confirmButtonObject.Get()) confirm->SetActive(false);
    _selectedOptionData = nullptr;
    // Stops at the shorter of the two lists, so options beyond the number of views are not shown.
    for (size_t i = 0; i < options.size() && i < _uiElements.size(); ++i)
        if (PlayerUpgradeOptionUIElement* view = _uiElements[i].Get())
            view->Initialize(this, options[i]);
    const std::vector<PlayerUpgradeOptionUIElement*> shown = ShownViews();
    // Preselecting a view gives the player a price and a confirm button from the start. If no view
    // could be filled, nothing is selected and the confirm button stays hidden.
    if (!shown.empty())
        AnOptionSelected(shown[static_cast<size_t>(
            engine::Random::Current().Range(0, static_cast<int>(shown.size())))]);
    Root().SetActive(true);
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        // The opacity is set to 0 before the tween starts, so each opening fades in from nothing
        // to 1 over 0.25 seconds of unscaled time.
        group->alpha = 0;
        engine::Tweens::Float([group] { return group->alpha; },
                              [group](float a) { group->alpha = a; }, 1, kFadeInDuration, group)
            .SetUnscaled();
    }
    SetOtherDisplaysShown(false);
    return true;
}

std::vector<PlayerUpgradeOptionUIElement*> PlayerUpgradeOptionSelectUI::ShownViews() const {
    std::vector<PlayerUpgradeOptionUIElement*> shown;
    // Checks the view's own active flag, not the hierarchy, because Initialize calls this while
    // the screen's root may still be inactive.
    for (const auto& view : _uiElements)
        if (view && view->GetGameObject().IsActiveSelf() && view->Option())
            shown.push_back(view.Get());
    return shown;
}

int PlayerUpgradeOptionSelectUI::CurrencyCount() {
    InventoryManager* inventory = InventoryManager::Instance();
    // Without an inventory the count is 0, so only an option priced at 0 can be confirmed.
    return inventory ? inventory->GetTotalCountByDataID(InventoryManager::CurrencyDataID) : 0;
}

bool PlayerUpgradeOptionSelectUI::IsConfirmUsable() const {
    return _selectedOptionData && CurrencyCount() >= _selectedOptionData->Price;
}

void PlayerUpgradeOptionSelectUI::AnOptionSelected(PlayerUpgradeOptionUIElement* view) {
    if (!view || !view->Option()) return;
    SetOtherDisplaysShown(false);
    // All views are unmarked before the chosen one is marked; the chosen view is in this list too,
    // so the reverse order would clear its own mark.
    for (auto& other : _uiElements)
        if (other) other->MarkAsUnselected();
    view->MarkAsSelected();
    _selectedOptionData = view->Option();
    if (PlayerUpgradesManager* manager = _manager.Get())
        manager->AOptionSelected(_selectedOptionData);
    if (engine::GameObject* confirm = confirmButtonObject.Get()) confirm->SetActive(true);
    if (engine::Text* price = priceText.Get())
        price->SetText(IntegerExtensions::LargeIntToString(_selectedOptionData->Price));
    const bool isUsable = IsConfirmUsable();
    // Only the look changes here: the button still receives clicks, and OnClickConfirm does the
    // refusing. At price 50, 49 coins dim it to 0.6 and 50 show it fully.
    if (engine::CanvasGroup* group = confirmButtonCanvasGroup.Get())
        group->alpha = isUsable ? 1 : kUnaffordableAlpha;
}

void PlayerUpgradeOptionSelectUI::OnClickConfirm() {
    PlayerUpgradeOptionData* option = _selectedOptionData;
    // Affordability is tested again against the present inventory, since the count may have
    // changed after the option was selected.
    if (!option || !IsConfirmUsable()) return;
    if (InventoryManager* inventory = InventoryManager::Instance())
        inventory->RemoveItemFromInventoryByDataID(InventoryManager::CurrencyDataID, option->Price);
    // The price is taken before the manager hears of the pick. Close also clears the selection, so
    // another confirm click afterwards finds no option and charges nothing.
    Close(option);
}

void PlayerUpgradeOptionSelectUI::OnClickCancel() {
    Close(nullptr);
}

// Shared end of both buttons; a null argument tells the manager that nothing was picked.
void PlayerUpgradeOptionSelectUI::Close(PlayerUpgradeOptionData* confirmed) {
    if (GameManager* gm = GameManager::Instance())
        if (Player* player = gm->Player.Get()) player->SetIsCanMove(true);
    // The root is switched off before the manager is told, so IsOpen is already false while
    // AOptionConfirmed runs.
    Root().SetActive(false);
    if (PlayerUpgradesManager* manager = _manager.Get()) manager->AOptionConfirmed(confirmed);
    _selectedOptionData = nullptr;
    SetOtherDisplaysShown(true);
}

void PlayerUpgradeOptionSelectUI::SetOtherDisplaysShown(bool isShown) {
    // The enemy-wave display joins here with the wave screens.
    QuestsManager* quests = QuestsManager::Instance();
    QuestUI* panel = quests ? quests->UI() : nullptr;
    // Hiding the panel is optional: without a quests manager or its UI, the pick still works.
    if (!panel) return;
    if (isShown)
        panel->Show();
    else
        panel->Hide();
}

}  // namespace game
