/*
 * Runs the upgrade panel: it fills the panel from one Upgradeable, keeps it near that object on
 * screen but beside the hero, and buys levels with currency. Show binds the object, places and
 * fills the panel, then starts the fade and scale tweens; Hide unbinds it at once and switches the
 * panel off after a fade. Refresh redraws what depends on the level, while a change in currency
 * goes to OnCurrencyUpdated, which weighs it against the price.
 */
#include "game/upgradeables/UpgradableUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/tween/Tweens.h"
#include "game/extensions/ConversionExtensions.h"
#include "game/extensions/IntegerExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/utility/ui/ScreenPlacement.h"

namespace game {

ENGINE_REGISTER_TYPE(UpgradableUI)

void UpgradableUI::Reflect(engine::TypeBuilder& t) {
    t.Field("canvasGroup", &UpgradableUI::canvasGroup)
        .Field("panel", &UpgradableUI::panel)
        .Field("iconImage", &UpgradableUI::iconImage)
        .Field("nameText", &UpgradableUI::nameText)
        .Field("levelText", &UpgradableUI::levelText)
        .Field("starIcons", &UpgradableUI::starIcons)
        .Field("starProgressSlider", &UpgradableUI::starProgressSlider)
        .Field("priceText", &UpgradableUI::priceText)
        .Field("upgradeButton", &UpgradableUI::upgradeButton)
        .Field("upgradeButtonCanvasGroup", &UpgradableUI::upgradeButtonCanvasGroup)
        .Field("maxLevelInfoGroup", &UpgradableUI::maxLevelInfoGroup)
        .Field("statElements", &UpgradableUI::statElements)
        .Field("closeButton", &UpgradableUI::closeButton);
}

void UpgradableUI::Awake() {
    if (engine::Button* button = upgradeButton.Get())
        SubscribeWhileAlive(button->onClick, [this] { OnClickUpgradeButton(); });
    if (engine::Button* button = closeButton.Get())
        SubscribeWhileAlive(button->onClick, [this] { OnClickCloseButton(); });
}

void UpgradableUI::Start() { ListenToTheInventory(); }

// Runs from Start and from each Show. Without an inventory the flag stays false and the next Show
// tries again; once set, it prevents a second subscription.
void UpgradableUI::ListenToTheInventory() {
    // The panel starts switched off, so its first frame may come only after
    // the first Show: that listens at once.
    if (!_isListening)
        if (InventoryManager* inventory = InventoryManager::Instance()) {
            _isListening = true;
            // A currency entry made later (the first coin of a fresh game) is
            // followed from then on.
            SubscribeWhileAlive(inventory->OnInventoryUpdated, [this] { FollowCurrencyEntry(); });
        }
    FollowCurrencyEntry();
}

// The fade callbacks hold a plain pointer to the canvas group, so the tweens must not outlive the
// panel.
void UpgradableUI::OnDestroy() { KillTweens(); }

void UpgradableUI::FollowCurrencyEntry() {
    InventoryManager* inventory = InventoryManager::Instance();
    InventoryItemPtr entry =
        inventory ? inventory->GetTheFirstUniqueInventoryItemByDataID(InventoryManager::CurrencyDataID) : nullptr;
    // Inventory updates that leave the first entry unchanged stop here, so it is not subscribed to
    // twice.
    if (!entry || entry == _currencyItem) return;
    _currencyItem = entry;
    // The inventory outlives the scene: the subscription ends with the panel,
    // and raises from an entry no longer followed are ignored.
    std::weak_ptr<InventoryItem> source = entry;
    // The handler belongs to the entry's own event; capturing a shared pointer there could make
    // the entry keep itself alive.
    SubscribeWhileAlive(entry->OnCountChanged, [this, source](int count) {
        if (source.lock() == _currencyItem) OnCurrencyUpdated(count);
    });
    // The event tells only of later changes, so the button is set from the present total here.
    OnCurrencyUpdated(CurrencyCount());
}

int UpgradableUI::CurrencyCount() {
    InventoryManager* inventory = InventoryManager::Instance();
    return inventory ? inventory->GetTotalCountByDataID(InventoryManager::CurrencyDataID) : 0;
}

void UpgradableUI::OnCurrencyUpdated(int currency) {
    Upgradeable* upgradeable = _upgradeable.Get();
    if (!upgradeable) return;
    // An exact match is enough: at a price of 50, a count of 50 enables the button and 49 disables
    // and dims it.
    const bool isAffordable = currency >= upgradeable->UpgradePrice();
    if (engine::Button* button = upgradeButton.Get()) button->interactable = isAffordable;
    if (engine::CanvasGroup* group = upgradeButtonCanvasGroup.Get())
        group->alpha = isAffordable ? 1.0f : kUnaffordableAlpha;
}

void UpgradableUI::Show(Upgradeable& upgradeable) {
    ListenToTheInventory();
    _upgradeable = &upgradeable;
    _followPoint = &upgradeable.GetTransform();
    // Placed before it is switched on, so the panel does not appear at the previous object's
    // position.
    PlaceOverFollowPoint();
    if (engine::Image* icon = iconImage.Get()) icon->icon = upgradeable.Icon();
    if (engine::Text* name = nameText.Get()) name->SetText(upgradeable.DisplayName());
    // Refresh only switches stars on, so those left from the object shown before are cleared here.
    for (auto& star : starIcons)
        if (engine::GameObject* s = star.Get()) s->SetActive(false);
    Refresh();
    GetGameObject().SetActive(true);
    // A fade started by Hide switches the panel off when it completes, which would close the panel
    // just shown.
    KillTweens();
    if (engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        _fadeTween = engine::Tweens::Value(0, 1, kShowDuration, [group](float a) { group->alpha = a; }, group)
                         .SetEase(engine::Ease::InSine);
    }
    if (engine::RectTransform* body = panel.Get()) {
        body->GetTransform().SetLocalScale({0.5f, 0, 1});
        _scaleTween = engine::Tweens::Scale(body->GetTransform(), 1.0f, kShowDuration).SetEase(engine::Ease::OutSine);
    }
}

void UpgradableUI::Refresh() {
    Upgradeable* upgradeable = _upgradeable.Get();
    if (!upgradeable) return;
    const int level = upgradeable->Level();
    // Levels count from 0 in the data and from 1 on screen.
    if (engine::Text* text = levelText.Get()) text->SetText("Level " + std::to_string(level + 1));
    const int stars = upgradeable->StarLevel();
    for (int i = 0; i < static_cast<int>(starIcons.size()) && i < stars; ++i)
        if (engine::GameObject* star = starIcons[i].Get()) star->SetActive(true);
    if (engine::Slider* slider = starProgressSlider.Get()) {
        const int last = upgradeable->LastStarLevelStep();
        const int span = upgradeable->StarLevelStep() - last;
        // With the last step at 10 and the next at 25, level 14 gives (14 - 10 + 1) / 15, a third
        // of the bar, and level 24 fills it. A span of zero or less also shows a full bar.
        slider->SetValue(span > 0 ? static_cast<float>(level - last + 1) / static_cast<float>(span) : 1.0f);
    }
    if (engine::Text* price = priceText.Get()) price->SetText(IntegerExtensions::LargeIntToString(upgradeable->UpgradePrice()));
    OnCurrencyUpdated(CurrencyCount());
    const bool isAtTop = upgradeable->IsReachedMaxLevel();
    if (engine::GameObject* info = maxLevelInfoGroup.Get()) info->SetActive(isAtTop);
    if (engine::Button* button = upgradeButton.Get()) button->GetGameObject().SetActive(!isAtTop);
    // Only elements that have a stat with ValueData come back on: three such stats and four
    // elements leave the fourth hidden.
    for (auto& element : statElements)
        if (UpgradeStatUIElement* e = element.Get()) e->GetGameObject().SetActive(false);
    const std::vector<UpgradeStat>& stats = upgradeable->Stats();
    for (size_t i = 0; i < stats.size() && i < statElements.size(); ++i) {
        UpgradeStatUIElement* element = statElements[i].Get();
        if (!element || !stats[i].ValueData) continue;
        element->GetGameObject().SetActive(true);
        // Set before Initialize, which builds the text from the suffix.
        element->suffix = stats[i].DisplayValueSuffix;
        element->Initialize(stats[i].ValueData->Calculate(level, 0));
    }
}

void UpgradableUI::OnClickUpgradeButton() {
    Upgradeable* upgradeable = _upgradeable.Get();
    // A panel at the top level shows no button; a click from code is refused the same way.
    if (!upgradeable || upgradeable->IsReachedMaxLevel()) return;
    InventoryManager* inventory = InventoryManager::Instance();
    // Read before Upgrade, because the price follows the level: if this level costs 100 and the
    // next 150, the player pays 100.
    const int price = upgradeable->UpgradePrice();
    if (!inventory || !inventory->IsHaveEnoughItemCountByDataID(InventoryManager::CurrencyDataID, price)) return;
    upgradeable->Upgrade();
    // The new level is drawn before the payment, so a count change raised by the removal is
    // weighed against the new price.
    Refresh();
    inventory->RemoveItemFromInventoryByDataID(InventoryManager::CurrencyDataID, price);
}

void UpgradableUI::Hide() {
    // Cleared before the fade, so clicks and currency changes during it do nothing. The follow
    // point is kept, and the fading panel stays with its object.
    _upgradeable = nullptr;
    if (!GetGameObject().IsActiveSelf()) return;
    KillTweens();
    engine::CanvasGroup* group = canvasGroup.Get();
    if (!group) {
        GetGameObject().SetActive(false);
        return;
    }
    engine::Ref<engine::GameObject> self = &GetGameObject();
    // Starts from the current alpha, so hiding a half-shown panel does not flash it to full
    // opacity first.
    _fadeTween = engine::Tweens::Float([group] { return group->alpha; }, [group](float a) { group->alpha = a; }, 0,
                                       kHideDuration, group)
                     .SetEase(engine::Ease::OutSine)
                     .OnComplete([self] {
                         if (engine::GameObject* o = self.Get()) o->SetActive(false);
                     });
}

void UpgradableUI::LateUpdate() { PlaceOverFollowPoint(); }

void UpgradableUI::PlaceOverFollowPoint() {
    engine::Transform* point = _followPoint.Get();
    engine::RectTransform* body = panel.Get();
    const engine::Camera* camera = engine::Camera::Main();
    engine::Canvas* canvas = body ? body->RootCanvas() : nullptr;
    if (!point || !body || !camera || !canvas) return;
    const engine::Vector2 canvasSize = canvas->SizeInUnits();
    engine::Vector2 position =
        ConversionExtensions::CalculateRectPositionByWorldPosition(point->Position(), *camera, canvasSize);
    // The panel stands beside the hero, who walked up to the object, not over them.
    GameManager* gm = GameManager::Instance();
    if (const Player* hero = gm ? gm->Player.Get() : nullptr) {
        const engine::Vector2 size = body->Size();
        // The rect around the pivot: a 200 by 100 panel with pivot (0.5, 0) at (0, 0) spans (-100,
        // 0) to (100, 100). Adding size * pivot to the placed rect's min turns it back into a
        // pivot position.
        const engine::Rect over{position - size * body->pivot, position + size * (engine::Vector2(1) - body->pivot)};
        const engine::Rect heroRect = ScreenPlacement::HeroRectInCanvas(hero->GetTransform(), *camera, canvasSize);
        const engine::Rect placed = ScreenPlacement::Beside(over, heroRect, {-canvasSize * 0.5f, canvasSize * 0.5f});
        position = placed.min + size * body->pivot;
    }
    body->anchoredPosition = position;
    body->Apply();
}

void UpgradableUI::KillTweens() {
    _fadeTween.Kill();
    _scaleTween.Kill();
}

}  // namespace game
