/*
 * Drives one sound source's volume from the saved sound setting. Enabling finds the source,
 * subscribes to setting changes and sets the volume at once, without a fade. A later change starts
 * a fade, and disabling ends subscription, fade and playback.
 */
#include "game/controllers/AudioSourceController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "game/managers/DataManager.h"

namespace game {

ENGINE_REGISTER_TYPE(AudioSourceController)

void AudioSourceController::OnEnable() {
    if (!_hasSource) {
        // The volume is remembered with the source, once: a source disabled
        // while silent must not take silence for its own volume.
        _hasSource = true;
        _audioSource = GetComponent<engine::AudioSource>();
        if (_audioSource) _defaultVolume = _audioSource->volume;
    }
    engine::AudioSource* source = _audioSource.Get();
    if (!source) {
        engine::Log::Warning("AudioSourceController on '" + GetGameObject().Name() + "' has no sound source");
        return;
    }
    _subscription = DataManager::OnSoundStateChanged().Subscribe([this](bool isOn) { OnSoundStateChanged(isOn); });
    _isSubscribed = true;
    source->Play();
    source->volume = DataManager::Sound() ? _defaultVolume : 0;
}

void AudioSourceController::OnDisable() {
    // An enable that found no source never subscribed, so the flag guards the id.
    if (_isSubscribed) DataManager::OnSoundStateChanged().Unsubscribe(_subscription);
    _isSubscribed = false;
    StopSequence(_activeCoroutine);
    if (engine::AudioSource* source = _audioSource.Get()) source->Stop();
}

void AudioSourceController::OnSoundStateChanged(bool isOn) {
    // Only one fade may run; two would pull the volume towards different targets.
    StopSequence(_activeCoroutine);
    _activeCoroutine = StartSequence(Fade(isOn ? _defaultVolume : 0));
}

engine::Sequence AudioSourceController::Fade(float target) {
    while (engine::AudioSource* source = _audioSource.Get()) {
        if (std::abs(source->volume - target) <= 0.0001f) {
            source->volume = target;
            co_return;
        }
        // Each frame closes a share of the remaining gap: at 0.02 s a fifth, so 0 to 1 goes 0.2,
        // 0.36, 0.488. The clamp keeps frames longer than 0.1 s from overshooting.
        source->volume += (target - source->volume) * engine::Clamp01(engine::Time::DeltaTime() * 10);
        co_await engine::NextFrame{};
    }
}

}  // namespace game
