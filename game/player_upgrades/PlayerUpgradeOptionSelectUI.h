#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace game {

class PlayerUpgradeOptionData;
class PlayerUpgradeOptionUIElement;
class PlayerUpgradesManager;

// The pick screen: up to three options (one per category) of the player's
// upgrades manager, one of them selected at random; confirm pays the price
// and picks it, cancel picks nothing. It sits in the lower part of a portrait
// phone and at the side of a landscape window, so the hero stays in view.
//
// The behaviour sits on a holder that stays on, so its buttons are bound from
// the start; the screen's root is its canvas group's object.
class PlayerUpgradeOptionSelectUI : public engine::Behaviour {
public:
    static constexpr const char* kConfirmButtonName = "Upgrade Pick Confirm";
    static constexpr const char* kCancelButtonName = "Upgrade Pick Cancel";
    static constexpr float kFadeInDuration = 0.25f;
    static constexpr float kUnaffordableAlpha = 0.6f;

    // The screen's opacity; its object is the one shown and hidden.
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> confirmButtonObject;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::CanvasGroup> confirmButtonCanvasGroup;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> cancelButton;
    // The parent of the option views; this object when unset.
    engine::Ref<engine::Transform> optionsParent;

    static void Reflect(engine::TypeBuilder& t);

    // The play screen's pick screen, else the one in the scene, else null.
    static PlayerUpgradeOptionSelectUI* Find();

    // Opens the pick for the manager's options. Refused (returns false,
    // nothing shown) when the manager offers nothing.
    bool Initialize(PlayerUpgradesManager* manager);
    void AnOptionSelected(PlayerUpgradeOptionUIElement* view);
    void OnClickConfirm();
    void OnClickCancel();

    bool IsOpen() const;
    PlayerUpgradeOptionData* SelectedOptionData() const { return _selectedOptionData; }
    // The views showing an option, in offering order.
    std::vector<PlayerUpgradeOptionUIElement*> ShownViews() const;
    bool IsConfirmUsable() const;

protected:
    void Awake() override;

private:
    engine::GameObject& Root() const;
    void CollectViews();
    void Close(PlayerUpgradeOptionData* confirmed);
    void SetOtherDisplaysShown(bool isShown);
    static int CurrencyCount();

    std::vector<engine::Ref<PlayerUpgradeOptionUIElement>> _uiElements;
    engine::Ref<PlayerUpgradesManager> _manager;
    PlayerUpgradeOptionData* _selectedOptionData = nullptr;
};

}  // namespace game
