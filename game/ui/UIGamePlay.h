#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/building/BuildingOptionSelectUI.h"
#include "game/dialogues/DialogueUI.h"
#include "game/marketplace/MarketplaceUI.h"
#include "game/npc/VillagerAssignUI.h"
#include "game/player_upgrades/PlayerUpgradeOptionSelectUI.h"
#include "game/player_upgrades/PlayerUpgradesUIManager.h"
#include "game/ui/UIPopUp.h"
#include "game/upgradeables/UpgradableUI.h"

namespace game {

// The play screen: it holds the joystick and every in-game screen, and
// flashes the screen when the player is hit.
class UIGamePlay : public UIPopUp {
public:
    static constexpr float kFlashInDuration = 0.15f;
    static constexpr float kFlashOutDelay = 0.1f;
    static constexpr float kFlashOutDuration = 0.15f;

    // Found under the screen when not set.
    engine::Ref<engine::FloatingJoystick> joystick;
    // A full-screen image, transparent until the player is hit.
    engine::Ref<engine::Image> ScreenDamageEffectImage;
    // The panel of the upgradeable object the player stands by.
    engine::Ref<game::UpgradableUI> UpgradableUI;
    // The dialogue screen.
    engine::Ref<game::DialogueUI> DialogueUI;
    // The villager assignment pop-up with its open button and badge.
    engine::Ref<game::VillagerAssignUI> VillagerAssignUI;
    // The upgrade pick screen and the upgrades panel.
    engine::Ref<game::PlayerUpgradeOptionSelectUI> PlayerUpgradeOptionSelectUI;
    engine::Ref<game::PlayerUpgradesUIManager> PlayerUpgradesUIManager;
    // The marketplace's sell screen.
    engine::Ref<game::MarketplaceUI> MarketplaceUI;
    // The full-screen choice among a building level's options.
    engine::Ref<game::BuildingOptionSelectUI> BuildingOptionSelectUI;

    static void Reflect(engine::TypeBuilder& t) {
        UIPopUp::Reflect(t);
        t.Field("joystick", &UIGamePlay::joystick)
            .Field("ScreenDamageEffectImage", &UIGamePlay::ScreenDamageEffectImage)
            .Field("UpgradableUI", &UIGamePlay::UpgradableUI)
            .Field("DialogueUI", &UIGamePlay::DialogueUI)
            .Field("VillagerAssignUI", &UIGamePlay::VillagerAssignUI)
            .Field("PlayerUpgradeOptionSelectUI", &UIGamePlay::PlayerUpgradeOptionSelectUI)
            .Field("PlayerUpgradesUIManager", &UIGamePlay::PlayerUpgradesUIManager)
            .Field("MarketplaceUI", &UIGamePlay::MarketplaceUI)
            .Field("BuildingOptionSelectUI", &UIGamePlay::BuildingOptionSelectUI);
    }

    // Called when the player is hit.
    void ShowDamageEffect();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::TweenHandle _flashTween;
};

}  // namespace game
