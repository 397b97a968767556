/*
 * Forwards click sounds and audio refreshes to the audio manager of the current game manager, and
 * does nothing when either is absent.
 */
#include "game/ui/UISound.h"

#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"

namespace game {

AudioManager* UISound::Audio() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->audioManager.Get() : nullptr;
}

void UISound::PlayClick() {
    if (AudioManager* audio = Audio()) audio->PlayUIButtonClick();
}

void UISound::RefreshAudioStates() {
    if (AudioManager* audio = Audio()) audio->UpdateAudioStates();
}

}  // namespace game
