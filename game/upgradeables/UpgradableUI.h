#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/inventory/InventoryItem.h"
#include "game/upgradeables/UpgradeStatUIElement.h"
#include "game/upgradeables/Upgradeable.h"

namespace game {

// The small upgrade panel that floats over an upgradeable object while the
// player stands by it: name, level, stars, stats and the price of the next
// level, with a button that buys it with currency.
class UpgradableUI : public engine::Behaviour {
public:
    static constexpr float kShowDuration = 0.3f;
    static constexpr float kHideDuration = 0.3f;
    static constexpr float kUnaffordableAlpha = 0.6f;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    // The body placed over the object and scaled in when shown.
    engine::Ref<engine::RectTransform> panel;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> levelText;
    std::vector<engine::Ref<engine::GameObject>> starIcons;
    engine::Ref<engine::Slider> starProgressSlider;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Button> upgradeButton;
    // Dims the upgrade button while the price is out of reach.
    engine::Ref<engine::CanvasGroup> upgradeButtonCanvasGroup;
    engine::Ref<engine::GameObject> maxLevelInfoGroup;
    std::vector<engine::Ref<UpgradeStatUIElement>> statElements;
    engine::Ref<engine::Button> closeButton;

    static void Reflect(engine::TypeBuilder& t);

    void Show(Upgradeable& upgradeable);
    void Hide();
    void Refresh();
    void OnClickUpgradeButton();
    void OnClickCloseButton() { Hide(); }
    // Enables the upgrade button when the currency covers the price.
    void OnCurrencyUpdated(int currency);

    Upgradeable* Shown() const { return _upgradeable.Get(); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ListenToTheInventory();
    void FollowCurrencyEntry();
    void PlaceOverFollowPoint();
    void KillTweens();
    static int CurrencyCount();

    engine::Ref<Upgradeable> _upgradeable;
    engine::Ref<engine::Transform> _followPoint;
    // The inventory's first currency entry whose count changes are followed.
    InventoryItemPtr _currencyItem;
    bool _isListening = false;
    engine::TweenHandle _fadeTween;
    engine::TweenHandle _scaleTween;
};

}  // namespace game
