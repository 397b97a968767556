/*
 * Builds the upgrade rows from the player's options and opens and closes the panel around them.
 * The rows are cloned once from a template, at Start or, if the player's manager was not there
 * yet, at a later opening. Opening hides the open button, the collected item display and the quest
 * label, and closing brings them back. The open button follows two flags, one for whether it is
 * wanted and one for whether it is held back.
 */
#include "game/player_upgrades/PlayerUpgradesUIManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"
#include "game/player_upgrades/PlayerUpgradesUIElement.h"
#include "game/quests/QuestUI.h"
#include "game/quests/QuestsManager.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradesUIManager)

void PlayerUpgradesUIManager::Reflect(engine::TypeBuilder& t) {
    // Registers the base pop-up's fields as well, which this type's own list does not cover.
    UIPopUp::Reflect(t);
    t.Field("openButtonObject", &PlayerUpgradesUIManager::openButtonObject)
        .Field("uiElementPrefab", &PlayerUpgradesUIManager::uiElementPrefab)
        .Field("uiElementsListParent", &PlayerUpgradesUIManager::uiElementsListParent)
        .Field("closeButton", &PlayerUpgradesUIManager::closeButton);
}

PlayerUpgradesUIManager* PlayerUpgradesUIManager::Find() {
    if (UIManager* ui = UIManager::Instance())
        if (UIGamePlay* play = ui->gamePlay.Get())
            if (PlayerUpgradesUIManager* panel = play->PlayerUpgradesUIManager.Get()) return panel;
    return engine::Runtime::Current().FindObjectOfType<PlayerUpgradesUIManager>(true);
}

PlayerUpgradesManager* PlayerUpgradesUIManager::PlayersManager() {
    return PlayerUpgradesManager::Current();
}

void PlayerUpgradesUIManager::Awake() {
    UIPopUp::Awake();
    engine::Ref<PlayerUpgradesUIManager> self(this);
    if (engine::GameObject* open = openButtonObject.Get())
        if (auto* button = open->GetComponent<engine::Button>())
            SubscribeWhileAlive(button->onClick, [self] {
                if (auto* panel = self.Get()) panel->ShowPopUp();
            });
    if (engine::GameObject* close = closeButton.Get())
        if (auto* button = close->GetComponent<engine::Button>())
            SubscribeWhileAlive(button->onClick, [self] {
                if (auto* panel = self.Get()) panel->HidePopUp();
            });
    if (PlayerUpgradesUIElement* templ = uiElementPrefab.Get())
        templ->GetGameObject().SetActive(false);
}

void PlayerUpgradesUIManager::Start() {
    BuildRows(PlayersManager());
}

void PlayerUpgradesUIManager::BuildRows(PlayerUpgradesManager* manager) {
    PlayerUpgradesUIElement* templ = uiElementPrefab.Get();
    // The built flag is set only once manager and template are both there, so a call that comes
    // too early leaves a later one free to build. After that, further calls add no duplicate rows.
    if (_isBuilt || !manager || !templ) return;
    _isBuilt = true;
    // With no list parent set, the copies become siblings of the template.
    engine::Transform* parent =
        uiElementsListParent ? uiElementsListParent.Get() : templ->GetTransform().Parent();
    for (PlayerUpgradeOptionData* option : manager->UpgradeOptionDatas()) {
        if (!option || !option->IsHaveUpgradeLevel) continue;
        engine::GameObject* copy =
            engine::Runtime::Current().Instantiate(templ->GetGameObject(), parent);
        copy->SetName("Player Upgrade Row " + option->ID);
        // Awake switches the template off and a copy would start off with it, so each row is
        // switched on here.
        copy->SetActive(true);
        auto* row = copy->GetComponent<PlayerUpgradesUIElement>();
        // Passing the panel lets a row call RefreshAllUIElements after a purchase.
        row->Initialize(this, option);
        _uiElements.emplace_back(row);
    }
}

void PlayerUpgradesUIManager::RefreshAllUIElements() {
    // One purchase can change what the other rows may buy: with 100 in hand and two rows priced at
    // 80, buying one leaves 20 and the other has to dim.
    for (auto& row : _uiElements)
        if (row) row->Refresh();
}

void PlayerUpgradesUIManager::ShowPopUp(float delay) {
    // The player may start after the panel: the rows come with the first opening then.
    BuildRows(PlayersManager());
    UIPopUp::ShowPopUp(delay);
    SetSurroundingsShown(false);
    // Currency may have changed while the panel was closed, so the rows are redrawn at each
    // opening.
    RefreshAllUIElements();
}

void PlayerUpgradesUIManager::HidePopUp() {
    UIPopUp::HidePopUp();
    SetSurroundingsShown(true);
}

void PlayerUpgradesUIManager::ShowOpenButton() {
    // The wish is noted even while the button is held back, and SetOpenButtonHeldBack acts on it
    // at release.
    _isOpenButtonWanted = true;
    if (engine::GameObject* open = openButtonObject.Get(); open && !_isOpenButtonHeldBack)
        open->SetActive(true);
}

void PlayerUpgradesUIManager::HideOpenButton() {
    // Clearing the wish keeps a later release from bringing the button back.
    _isOpenButtonWanted = false;
    if (engine::GameObject* open = openButtonObject.Get()) open->SetActive(false);
}

void PlayerUpgradesUIManager::SetOpenButtonHeldBack(bool isHeldBack) {
    // This return protects the stored wish: a second hold would find the button already hidden and
    // overwrite the wish with false.
    if (isHeldBack == _isOpenButtonHeldBack) return;
    // Reads the real visibility before hiding, so a button that was on without any ShowOpenButton
    // call also returns at release.
    if (isHeldBack) _isOpenButtonWanted = IsOpenButtonShown();
    _isOpenButtonHeldBack = isHeldBack;
    engine::GameObject* open = openButtonObject.Get();
    if (open) open->SetActive(!isHeldBack && _isOpenButtonWanted);
}

bool PlayerUpgradesUIManager::IsOpenButtonShown() const {
    const engine::GameObject* open = openButtonObject.Get();
    // A button under an inactive parent counts as hidden, even if its own switch is on.
    return open && open->IsActiveInHierarchy();
}

void PlayerUpgradesUIManager::SetSurroundingsShown(bool isShown) {
    // The inventory screen's open button joins here with the inventory screens.
    if (isShown)
        ShowOpenButton();
    else
        HideOpenButton();
    if (UIManager* ui = UIManager::Instance())
        if (UIOverlay* overlay = ui->overlay.Get()) {
            if (isShown)
                overlay->ShowCollectedItemUIElements();
            else
                overlay->HideCollectedItemUIElements();
        }
    QuestsManager* quests = QuestsManager::Instance();
    // Without a quests manager or its panel, the label step is skipped.
    if (QuestUI* panel = quests ? quests->UI() : nullptr) {
        if (isShown)
            panel->ShowLabel();
        else
            panel->HideLabel();
    }
}

}  // namespace game
