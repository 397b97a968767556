/*
 * Shows one upgrade row and raises its option's level when a button is pressed. Initialize copies
 * the level and next price from the option, and the row then works from these copies; Upgrade
 * changes the copies and the option together. The paid button passes through OnClickUpgradeButton,
 * which checks and pays first, while the free button goes straight to Upgrade. After a raise the
 * panel redraws its rows, since they all draw on the same currency.
 */
#include "game/player_upgrades/PlayerUpgradesUIElement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/player_upgrades/PlayerUpgradeOptionData.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerUpgradesUIElement)

namespace {

int CurrencyCount() {
    InventoryManager* inventory = InventoryManager::Instance();
    // A missing inventory counts as no currency, so a row with a price above 0 shows as
    // unaffordable.
    return inventory ? inventory->GetTotalCountByDataID(InventoryManager::CurrencyDataID) : 0;
}

}  // namespace

void PlayerUpgradesUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("iconImage", &PlayerUpgradesUIElement::iconImage)
        .Field("titleText", &PlayerUpgradesUIElement::titleText)
        .Field("levelText", &PlayerUpgradesUIElement::levelText)
        .Field("levelSlider", &PlayerUpgradesUIElement::levelSlider)
        .Field("priceText", &PlayerUpgradesUIElement::priceText)
        .Field("upgradeButtonCanvasGroup", &PlayerUpgradesUIElement::upgradeButtonCanvasGroup)
        .Field("upgradeButton", &PlayerUpgradesUIElement::upgradeButton)
        .Field("maxLevelGroup", &PlayerUpgradesUIElement::maxLevelGroup)
        .Field("freeUpgradeButtonObject", &PlayerUpgradesUIElement::freeUpgradeButtonObject);
}

std::string PlayerUpgradesUIElement::BuyButtonName(const PlayerUpgradeOptionData& option) {
    return "Player Upgrade Buy " + option.ID;
}

std::string PlayerUpgradesUIElement::FreeUpgradeButtonName(const PlayerUpgradeOptionData& option) {
    return "Player Upgrade Free " + option.ID;
}

void PlayerUpgradesUIElement::Awake() {
    // The callbacks hold a Ref and look the row up at each press, doing nothing when it yields
    // null.
    engine::Ref<PlayerUpgradesUIElement> self(this);
    if (engine::Button* buy = upgradeButton.Get())
        SubscribeWhileAlive(buy->onClick, [self] {
            if (auto* row = self.Get()) row->OnClickUpgradeButton();
        });
    if (engine::GameObject* free = freeUpgradeButtonObject.Get())
        if (auto* button = free->GetComponent<engine::Button>())
            SubscribeWhileAlive(button->onClick, [self] {
                if (auto* row = self.Get()) row->Upgrade();
            });
}

void PlayerUpgradesUIElement::Initialize(PlayerUpgradesUIManager* manager,
                                         PlayerUpgradeOptionData* upgradeData) {
    _manager = manager;
    _upgradeData = upgradeData;
    // Without data the display is left as it was, and Refresh and both button actions return
    // early.
    if (!upgradeData) return;
    // Refresh does not read these from the option again, so a level changed outside this row shows
    // only after another Initialize.
    _level = upgradeData->Level();
    _price = upgradeData->NextLevelPrice();
    if (engine::Image* icon = iconImage.Get()) icon->icon = upgradeData->DisplayIcon;
    if (engine::Text* title = titleText.Get()) title->SetText(upgradeData->DisplayName);
    if (engine::Button* buy = upgradeButton.Get())
        buy->GetGameObject().SetName(BuyButtonName(*upgradeData));
    if (engine::GameObject* free = freeUpgradeButtonObject.Get())
        free->SetName(FreeUpgradeButtonName(*upgradeData));
    Refresh();
}

bool PlayerUpgradesUIElement::IsAtMaxLevel() const {
    // The comparison is >= so that a saved level above MaxLevel still counts as the top.
    return _upgradeData && _level >= _upgradeData->MaxLevel;
}

bool PlayerUpgradesUIElement::IsAffordable() const {
    return CurrencyCount() >= _price;
}

void PlayerUpgradesUIElement::Refresh() {
    if (!_upgradeData) return;
    // Each refresh takes the free button away, so ShowFreeUpgradeButton has to come after it. A
    // free press that raises the level therefore also ends the offer.
    if (engine::GameObject* free = freeUpgradeButtonObject.Get()) free->SetActive(false);
    if (engine::CanvasGroup* group = upgradeButtonCanvasGroup.Get()) {
        // Too little currency only dims the button; the press itself is refused in
        // OnClickUpgradeButton.
        group->alpha = IsAffordable() ? 1 : kUnaffordableAlpha;
        group->GetGameObject().SetActive(!IsAtMaxLevel());
    }
    if (engine::Text* price = priceText.Get())
        price->SetText(IntegerExtensions::LargeIntToString(_price));
    if (engine::GameObject* max = maxLevelGroup.Get()) max->SetActive(IsAtMaxLevel());
    // Levels are stored from 0 but shown from 1, so stored level 0 reads as "Level 1".
    if (engine::Text* level = levelText.Get())
        level->SetText("Level " + IntegerExtensions::LargeIntToString(_level + 1));
    // At level 3 of 4 the bar stands at 0.75; without the casts the integer division would give 0.
    // With a MaxLevel of 1 or less the level itself is used, so there is no division by zero.
    const int maxLevel = _upgradeData->MaxLevel;
    const float bar = maxLevel > 1 ? static_cast<float>(_level) / static_cast<float>(maxLevel)
                                   : static_cast<float>(_level);
    if (engine::Slider* slider = levelSlider.Get()) slider->SetValueWithoutNotify(bar);
}

void PlayerUpgradesUIElement::OnClickUpgradeButton() {
    // The top level is final: nothing is paid for a level that cannot come.
    if (!_upgradeData || IsAtMaxLevel() || !IsAffordable()) return;
    // Payment comes before Upgrade, which overwrites _price with the cost of the following level.
    if (InventoryManager* inventory = InventoryManager::Instance())
        inventory->RemoveItemFromInventoryByDataID(InventoryManager::CurrencyDataID, _price);
    Upgrade();
}

void PlayerUpgradesUIElement::Upgrade() {
    if (!_upgradeData) return;
    // Checked here as well because the free button arrives without the checks of the paid one.
    if (IsAtMaxLevel()) {
        engine::Log::Warning("upgrade option '" + _upgradeData->ID + "' is at its top level " +
                             std::to_string(_upgradeData->MaxLevel) + "; not raised");
        return;
    }
    ++_level;
    // The option gets its new level before the price is read, so _price becomes the cost of the
    // level after this one.
    _upgradeData->SetLevel(_level);
    _price = _upgradeData->NextLevelPrice();
    // The panel's refresh reaches this row too through its row list; a row without a panel redraws
    // just itself.
    if (PlayerUpgradesUIManager* manager = _manager.Get())
        manager->RefreshAllUIElements();
    else
        Refresh();
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlaySell();
}

void PlayerUpgradesUIElement::ShowFreeUpgradeButton() {
    // Upgrade would refuse the press at the top level, so the button is not offered there.
    if (IsAtMaxLevel()) return;
    if (engine::GameObject* free = freeUpgradeButtonObject.Get()) free->SetActive(true);
}

bool PlayerUpgradesUIElement::IsMaxLevelGroupShown() const {
    const engine::GameObject* max = maxLevelGroup.Get();
    // This and the two queries below report the object's own switch, so they can be true while the
    // panel around the row is closed.
    return max && max->IsActiveSelf();
}

bool PlayerUpgradesUIElement::IsUpgradeButtonShown() const {
    const engine::CanvasGroup* group = upgradeButtonCanvasGroup.Get();
    return group && group->GetGameObject().IsActiveSelf();
}

bool PlayerUpgradesUIElement::IsFreeUpgradeButtonShown() const {
    const engine::GameObject* free = freeUpgradeButtonObject.Get();
    return free && free->IsActiveSelf();
}

}  // namespace game
