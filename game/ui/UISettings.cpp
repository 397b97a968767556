/*
 * Links the settings switches to the saved settings in both directions. Awake subscribes to the
 * switches and buttons, Start fills the switches from the saved values, and later each change is
 * saved first and then applied to the audio or the haptics. The references are optional and are
 * checked before use.
 */
#include "game/ui/UISettings.h"

#include "engine/core/GameObject.h"
#include "game/managers/DataManager.h"
#include "game/managers/HapticManager.h"
#include "game/ui/UISound.h"

namespace game {

ENGINE_REGISTER_TYPE(UISettings)

void UISettings::Awake() {
    if (ToggleButton* t = soundToggle.Get()) SubscribeWhileAlive(t->OnValueChange, [this](bool v) { OnSoundToggled(v); });
    if (ToggleButton* t = musicToggle.Get()) SubscribeWhileAlive(t->OnValueChange, [this](bool v) { OnMusicToggled(v); });
    if (ToggleButton* t = hapticToggle.Get())
        SubscribeWhileAlive(t->OnValueChange, [this](bool v) { OnHapticToggled(v); });
    if (engine::Button* b = openButton.Get()) SubscribeWhileAlive(b->onClick, [this] { OnOpenButtonClick(); });
    if (engine::Button* b = closeButton.Get()) SubscribeWhileAlive(b->onClick, [this] { OnCloseButtonClick(); });
}

void UISettings::Start() {
    if (ToggleButton* t = hapticToggle.Get()) t->SetValue(DataManager::Vibration());
    if (ToggleButton* t = soundToggle.Get()) t->SetValue(DataManager::Sound());
    if (ToggleButton* t = musicToggle.Get()) t->SetValue(DataManager::Music());
}

void UISettings::OnSoundToggled(bool isOn) {
    DataManager::SetSound(isOn);
    // With the flag set, sound overrides the saved music choice both ways: switching sound on also
    // turns on music the player had turned off alone.
    if (isSoundToggleAlsoEffectTheMusicSettings) {
        DataManager::SetMusic(isOn);
        // The music switch shows what was just saved for it.
        if (ToggleButton* t = musicToggle.Get()) t->SetValue(isOn);
    }
    // Comes after both saves because the refresh works from the saved values.
    UISound::RefreshAudioStates();
}

void UISettings::OnMusicToggled(bool isOn) {
    DataManager::SetMusic(isOn);
    UISound::RefreshAudioStates();
}

void UISettings::OnHapticToggled(bool isOn) {
    DataManager::SetVibration(isOn);
    HapticManager::SetHapticsActive(isOn);
}

void UISettings::OnOpenButtonClick() {
    UIPopUp* popUp = settingsPopUp.Get();
    if (!popUp) return;
    // A panel still fading in does not count as showing, so a click then starts the show again
    // instead of hiding it.
    if (popUp->IsShowing())
        popUp->HidePopUp();
    else
        popUp->ShowPopUp(0);
}

void UISettings::OnCloseButtonClick() {
    if (UIPopUp* popUp = settingsPopUp.Get()) popUp->HidePopUp();
}

}  // namespace game
