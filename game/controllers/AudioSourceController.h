#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Keeps a looping sound source in the world in step with the saved Sound
// setting: it plays while enabled, at its own volume with sound on and
// silent with sound off, and fades between the two when the setting changes.
class AudioSourceController : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    float DefaultVolume() const { return _defaultVolume; }
    bool IsFading() const { return _activeCoroutine.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnSoundStateChanged(bool isOn);
    engine::Sequence Fade(float target);

    engine::Ref<engine::AudioSource> _audioSource;
    bool _hasSource = false;
    float _defaultVolume = 1;
    engine::SequenceHandle _activeCoroutine;
    engine::SubscriptionId _subscription = 0;
    bool _isSubscribed = false;
};

}  // namespace game
