#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class AudioListener;
class AudioService;
class TypeBuilder;

// How a 3D source gets quieter with distance from the listener: full volume
// up to minDistance, then either minDistance / distance (Inverse, held at its
// value from maxDistance on) or a straight line down to silence at
// maxDistance (Linear).
enum class AudioRolloff { Inverse = 0, Linear = 1 };

// Plays a clip (by synth name) on the "Sound" or "Music" bus. The main clip
// plays through Play / Stop / Pause / UnPause and may loop; one-shots layer
// any number of clips on top and end on their own. With spatialBlend above 0
// the source is heard from its place in the world relative to the listener.
// Disabling the source or destroying its object stops everything it plays.
class AudioSource : public Behaviour {
public:
    std::string clip;
    std::string bus = "Sound";
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    // 0: heard the same everywhere (2D); 1: fully placed in the world (3D).
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 50;
    AudioRolloff rolloff = AudioRolloff::Inverse;

    ~AudioSource() override;

    static void Reflect(TypeBuilder& t);

    // Starts the main clip from the start (or from the time set while it was
    // stopped). Refused with a warning while the source is disabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);

    // The main clip plays (a paused clip does not count).
    bool IsPlaying() const;
    bool IsPaused() const { return _isPaused; }
    // Seconds into the main clip.
    float PlaybackTime() const;
    void SetPlaybackTime(float seconds);

    // Moves `volume` to target linearly over the given game seconds; a new
    // fade replaces a running one, and 0 seconds sets it at once.
    void FadeTo(float target, float seconds);
    void StopFade() { _isFading = false; }
    bool IsFading() const { return _isFading; }

    // Called by the audio service once per frame: runs the fade and hands the
    // current gains and pitch to the mixer.
    void Refresh(float dt, const AudioListener* listener);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };

    AudioService* Service() const;
    std::string Who() const;
    AudioBus ResolveBus();
    std::shared_ptr<const AudioClip> ResolveClip(const std::string& name);
    VoiceParams ParamsFor(float volumeScale, const AudioListener* listener) const;
    void StopVoices();
    void Detach();

    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
    bool _isPaused = false;
    float _startSeconds = 0;
    bool _isFading = false;
    float _fadeFrom = 0, _fadeTarget = 0, _fadeDuration = 0, _fadeElapsed = 0;
    std::string _warnedClip;
    bool _hasWarnedBus = false;
};

}  // namespace engine
