#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Button.h"
#include "game/ui/ToggleButton.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The settings panel: vibration, sound and music switches that show and save
// the player's settings. Sound may carry music along with it. The panel opens
// from a gear button and closes with its own button.
class UISettings : public engine::Behaviour {
public:
    engine::Ref<ToggleButton> hapticToggle;
    engine::Ref<ToggleButton> soundToggle;
    engine::Ref<ToggleButton> musicToggle;
    bool isSoundToggleAlsoEffectTheMusicSettings = true;
    // The panel and the buttons that open and close it (optional).
    engine::Ref<UIPopUp> settingsPopUp;
    engine::Ref<engine::Button> openButton;
    engine::Ref<engine::Button> closeButton;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("hapticToggle", &UISettings::hapticToggle)
            .Field("soundToggle", &UISettings::soundToggle)
            .Field("musicToggle", &UISettings::musicToggle)
            .Field("isSoundToggleAlsoEffectTheMusicSettings", &UISettings::isSoundToggleAlsoEffectTheMusicSettings)
            .Field("settingsPopUp", &UISettings::settingsPopUp)
            .Field("openButton", &UISettings::openButton)
            .Field("closeButton", &UISettings::closeButton);
    }

    void OnSoundToggled(bool isOn);
    void OnMusicToggled(bool isOn);
    void OnHapticToggled(bool isOn);
    // The gear button opens the panel when it is closed and closes it when open.
    void OnOpenButtonClick();
    void OnCloseButtonClick();

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace game
