#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopUp.h"

namespace game {

class PlayerUpgradesManager;
class PlayerUpgradesUIElement;

// The upgrades panel: one row per levelled option of the player's upgrades,
// bought level by level with the main currency. The behaviour sits on a
// holder that stays on, with the open button; the pop-up's root is its canvas
// group's object. It sits in the lower part of a portrait phone and at the
// side of a landscape window, clear of the hero.
class PlayerUpgradesUIManager : public UIPopUp {
public:
    // Object names the bot taps.
    static constexpr const char* kOpenButtonName = "Player Upgrades Button";
    static constexpr const char* kCloseButtonName = "Player Upgrades Close";

    engine::Ref<engine::GameObject> openButtonObject;
    // The row template; it stays off.
    engine::Ref<PlayerUpgradesUIElement> uiElementPrefab;
    engine::Ref<engine::Transform> uiElementsListParent;
    engine::Ref<engine::GameObject> closeButton;

    static void Reflect(engine::TypeBuilder& t);

    // The play screen's panel, else the one in the scene, else null.
    static PlayerUpgradesUIManager* Find();

    void ShowPopUp(float delay = 0) override;
    void HidePopUp() override;
    // While held back (a dialogue is open) the open button stays hidden;
    // what is asked for meanwhile takes effect when it is let go.
    void ShowOpenButton();
    void HideOpenButton();
    void SetOpenButtonHeldBack(bool isHeldBack);
    void RefreshAllUIElements();
    // Makes one row per levelled option of the manager (once).
    void BuildRows(PlayerUpgradesManager* manager);

    const std::vector<engine::Ref<PlayerUpgradesUIElement>>& UIElements() const {
        return _uiElements;
    }
    engine::GameObject* CloseButton() const { return closeButton.Get(); }
    bool IsOpenButtonShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    static PlayerUpgradesManager* PlayersManager();
    void SetSurroundingsShown(bool isShown);

    std::vector<engine::Ref<PlayerUpgradesUIElement>> _uiElements;
    bool _isBuilt = false;
    bool _isOpenButtonHeldBack = false;
    bool _isOpenButtonWanted = false;
};

}  // namespace game
