/*
 * Fills the pop-up of a won wave, pays its prize and leads on to the upgrade choice. Show sets the
 * texts, remembers the prize and enables the button; OnClickContinue disables it, pays, plays the
 * effect and starts a delayed sequence that opens the choice and closes the pop-up. The debt
 * itself is kept by the wave manager, and _prizeAmount serves only when there is none.
 */
#include "game/enemy_wave/EnemyWaveSuccessUI.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/UIManager.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"
#include "game/ui/UIOverlay.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWaveSuccessUI)

namespace {
// The text is set even when hidden, so it holds no count from an earlier wave when it is shown
// again.
void ShowCount(engine::Text* text, int count, bool isShown) {
    if (!text) return;
    text->GetGameObject().SetActive(isShown);
    text->SetText(IntegerExtensions::LargeIntToString(count));
}
}  // namespace

void EnemyWaveSuccessUI::Reflect(engine::TypeBuilder& t) {
    UIPopUp::Reflect(t);
    t.Field("titleText", &EnemyWaveSuccessUI::titleText)
        .Field("defeatedEnemyText", &EnemyWaveSuccessUI::defeatedEnemyText)
        .Field("injuredVillagerText", &EnemyWaveSuccessUI::injuredVillagerText)
        .Field("collapsedBuildingText", &EnemyWaveSuccessUI::collapsedBuildingText)
        .Field("prizeText", &EnemyWaveSuccessUI::prizeText)
        .Field("continueButton", &EnemyWaveSuccessUI::continueButton);
}

// Wave numbers count from 0, so wave 0 reads "WAVE 1".
std::string EnemyWaveSuccessUI::TitleOf(int enemyWaveNo) {
    return "WAVE " + std::to_string(enemyWaveNo + 1) + "\nCOMPLETED";
}

void EnemyWaveSuccessUI::Awake() {
    UIPopUp::Awake();
    if (engine::Button* button = continueButton.Get()) {
        _continueButtonRectTransform =
            button->GetGameObject().GetComponent<engine::RectTransform>();
        SubscribeWhileAlive(button->onClick, [this] { OnClickContinue(); });
    }
}

void EnemyWaveSuccessUI::Show(int enemyWaveNo, int defeated, int injured, int collapsed,
                              int prize) {
    if (engine::Text* title = titleText.Get()) title->SetText(TitleOf(enemyWaveNo));
    ShowCount(defeatedEnemyText.Get(), defeated, true);
    ShowCount(injuredVillagerText.Get(), injured, injured > 0);
    ShowCount(collapsedBuildingText.Get(), collapsed, collapsed > 0);
    ShowCount(prizeText.Get(), prize, true);
    // The last continue left the button disabled; without this the next pop-up could not be closed
    // by it.
    if (engine::Button* button = continueButton.Get()) button->interactable = true;
    _prizeAmount = prize;
    ShowPopUp(0);
}

void EnemyWaveSuccessUI::OnClickContinue() {
    engine::Button* button = continueButton.Get();
    if (button && !button->interactable) return;  // a second tap pays nothing
    if (button) button->interactable = false;
    // The sum paid can exceed the one shown, because the manager pays all that is owed: 30 left
    // from before and 50 now give 80.
    const int paid = Pay();
    if (paid > 0) PlayPrizeEffect(paid);
    // Hidden only after the effect has started, since the effect takes its starting place from
    // this text. Show switches it on again.
    if (engine::Text* text = prizeText.Get()) text->GetGameObject().SetActive(false);
    StartSequence(OpenUpgradeChoiceLater());
}

int EnemyWaveSuccessUI::Pay() {
    // The prize was saved as owed when the wave was won; paying clears it.
    if (EnemyWavesManager* waves = EnemyWavesManager::Instance()) return waves->PayPendingPrize();
    // Reached only without a wave manager; the amount then comes from the last Show.
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory || _prizeAmount <= 0) return 0;
    inventory->AddItemToInventory(EnemyWavesManager::kCurrencyID, _prizeAmount, true, false);
    return _prizeAmount;
}

void EnemyWaveSuccessUI::PlayPrizeEffect(int) {
    InventoryManager* inventory = InventoryManager::Instance();
    UIManager* ui = UIManager::Instance();
    // The effect is decoration: the prize is already in the inventory, so a missing screen or item
    // just means no effect.
    if (!inventory || !ui || !ui->overlay) return;
    const ItemData* data = inventory->GetItemDataByID(EnemyWavesManager::kCurrencyID);
    InventoryItemPtr item =
        inventory->GetTheFirstUniqueInventoryItemByDataID(EnemyWavesManager::kCurrencyID);
    engine::Text* text = prizeText.Get();
    engine::RectTransform* from =
        text ? text->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!data || !item || !from) return;
    const std::array<engine::Vector3, 4> corners = from->WorldCorners();
    // Corners 0 and 2 lie opposite each other, so their mean is the middle: (100, 40) and (180,
    // 60) give (140, 50).
    const engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    ui->overlay->ShowUIEffectForAnItemCollected(item, *data, engine::Vector2(centre.x, centre.y),
                                                kPrizeEffectCount);
}

engine::Sequence EnemyWaveSuccessUI::OpenUpgradeChoiceLater() {
    co_await engine::WaitRealSeconds{kUpgradeChoiceDelay};
    // Without an upgrades manager the choice is skipped, but the pop-up still closes.
    if (PlayerUpgradesManager* upgrades = PlayerUpgradesManager::Current())
        upgrades->StartNewUpgradeSelectingSequence();
    HidePopUp();
}

void EnemyWaveSuccessUI::Hide() {
    Root().SetActive(false);
}

}  // namespace game
