#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerUpgradeOptionData;
class PlayerUpgradesUIManager;

// One levelled upgrade in the upgrades panel: icon, title, "Level n", a level
// bar and the price of the next level. Buying pays the price and raises the
// option's saved level; nothing is bought at the top level.
class PlayerUpgradesUIElement : public engine::Behaviour {
public:
    static constexpr float kUnaffordableAlpha = 0.6f;

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Slider> levelSlider;
    engine::Ref<engine::Text> priceText;
    // The upgrade button's group; its object is the button shown and hidden.
    engine::Ref<engine::CanvasGroup> upgradeButtonCanvasGroup;
    engine::Ref<engine::Button> upgradeButton;
    // Shown at the top level.
    engine::Ref<engine::GameObject> maxLevelGroup;
    // Shown by the upgrade tutorial: a level without payment.
    engine::Ref<engine::GameObject> freeUpgradeButtonObject;

    static void Reflect(engine::TypeBuilder& t);

    // Object names the bot taps, per option.
    static std::string BuyButtonName(const PlayerUpgradeOptionData& option);
    static std::string FreeUpgradeButtonName(const PlayerUpgradeOptionData& option);

    void Initialize(PlayerUpgradesUIManager* manager, PlayerUpgradeOptionData* upgradeData);
    void Refresh();
    // Bound to the upgrade button: pays and upgrades, or does nothing.
    void OnClickUpgradeButton();
    // Bound to the free-upgrade button. Refused at the top level.
    void Upgrade();
    void ShowFreeUpgradeButton();

    PlayerUpgradeOptionData* UpgradeData() const { return _upgradeData; }
    int Level() const { return _level; }
    int Price() const { return _price; }
    engine::CanvasGroup* UpgradeButtonCanvasGroup() const { return upgradeButtonCanvasGroup.Get(); }
    bool IsAtMaxLevel() const;
    bool IsAffordable() const;
    bool IsMaxLevelGroupShown() const;
    bool IsUpgradeButtonShown() const;
    bool IsFreeUpgradeButtonShown() const;

protected:
    void Awake() override;

private:
    engine::Ref<PlayerUpgradesUIManager> _manager;
    PlayerUpgradeOptionData* _upgradeData = nullptr;
    int _level = 0;
    int _price = 0;
};

}  // namespace game
