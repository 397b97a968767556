#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIPopUp.h"

namespace game {

class VillagerAssignBuilding;
class VillagerAssignUIElement;

// The villager assignment pop-up of the play screen: one row per built
// villager building (not the center tower), each with a slider for the number
// of villagers the player wants there, and the total of villagers with health.
// The badge on its open button lights while a healthy villager sleeps in the
// center tower for lack of room.
//
// The behaviour sits on a holder that stays on, so it hears every housing
// pass; the pop-up's root is its canvas group's object.
class VillagerAssignUI : public UIPopUp {
public:
    // Object names the bot taps.
    static constexpr const char* kOpenButtonName = "Villager Assign Button";
    static constexpr const char* kCloseButtonName = "Villager Assign Close";

    // One row's target for the lowering pass.
    struct TargetFit {
        int target = 0;
        // Another building that has a villager: its target may be lowered.
        bool isLowerable = false;
    };

    engine::Ref<engine::Button> showVillagerAssignUIButton;
    engine::Ref<engine::Text> totalVillagersCountText;
    engine::Ref<VillagerAssignUIElement> uiElementPrefab;
    engine::Ref<engine::Transform> uiElementsParent;
    engine::Ref<engine::GameObject> tutorialHandObject;
    engine::Ref<engine::GameObject> buttonNotificationObject;
    engine::Ref<engine::Button> closeButton;

    static void Reflect(engine::TypeBuilder& t);

    // The play screen's pop-up, else the one in the scene, else null.
    static VillagerAssignUI* Find();
    // Villagers that exist, are not injured and have health left.
    static int CountVillagersWithHealth();
    // Lowers the lowerable targets one unit at a time, taking turns in list
    // order, until the sum fits villagers or nothing more can be lowered; a
    // target never goes below 0 and the others stay as they are.
    static void LowerTargetsToFit(std::vector<TargetFit>& rows, int villagers);

    // Opens the pop-up (bound to the open button).
    void Initialize();
    void HidePopUp() override;
    void ShowButton();
    void ShowTutorialHand();
    // The badge follows whether a healthy villager is in the center tower.
    void OnHousingChecked();
    // A row's slider set its building's target: the other occupied buildings
    // give up what no longer fits, then the villagers are housed again.
    void OnASellingCountSliderChanged(VillagerAssignUIElement& changedUIElement);

    // The rows of the last opening, in building order.
    std::vector<VillagerAssignUIElement*> ShownRows() const;
    bool IsBadgeShown() const;

protected:
    void Awake() override;
    void Start() override;

private:
    VillagerAssignUIElement* RowFor(VillagerAssignBuilding& building);
    void RefreshTotal();

    std::vector<engine::Ref<VillagerAssignUIElement>> _uiElements;
};

}  // namespace game
