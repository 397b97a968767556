/*
 * Turns a source's fields into mixer voices and keeps those voices in step. Play and PlayOneShot
 * look up the clip and bus, compute gains through ParamsFor and keep the voice ids; Refresh sends
 * fresh parameters for those ids and forgets the ones the mixer reports as ended. Pausing works
 * through the same path with a time step of zero. The ids are this object's only hold on its
 * voices, so they must be stopped before they are dropped.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioSource)

AudioSource::~AudioSource() = default;

void AudioSource::Reflect(TypeBuilder& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("bus", &AudioSource::bus)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("rolloff", &AudioSource::rolloff);
}

// --- Lifecycle -------------------------------------------------------------

void AudioSource::OnEnable() {
    // Registration comes first and creates the service if the runtime has none yet, so the voice
    // started below is refreshed from the next late update on.
    AudioService::Of(GetGameObject().GetScene().GetRuntime()).AddSource(*this);
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Detach(); }

void AudioSource::OnDestroy() { Detach(); }

// Runs on disable and again on destroy. The second run is harmless: the ids are already cleared
// and the source is no longer listed.
void AudioSource::Detach() {
    StopVoices();
    if (AudioService* service = Service()) service->RemoveSource(*this);
}

// Looks the service up without creating it, so teardown never adds one. Null without a game object
// or a service, which callers have to allow for.
AudioService* AudioSource::Service() const {
    if (!HasGameObject()) return nullptr;
    return GetGameObject().GetScene().GetRuntime().GetService<AudioService>();
}

std::string AudioSource::Who() const {
    return "AudioSource on '" + (HasGameObject() ? Name() : std::string("?")) + "'";
}

// --- Playback ----------------------------------------------------------------

AudioBus AudioSource::ResolveBus() {
    AudioBus out = AudioBus::Sound;
    if (!AudioMixer::FindBus(bus, out) && !_hasWarnedBus) {
        _hasWarnedBus = true;
        Log::Error(Who() + ": unknown bus '" + bus + "', playing on 'Sound'");
    }
    return out;
}

// Returns null for an unknown name. Only the latest missing name is remembered, so a different bad
// name logs again.
std::shared_ptr<const AudioClip> AudioSource::ResolveClip(const std::string& name) {
    AudioService& service = AudioService::Of(GetGameObject().GetScene().GetRuntime());
    std::shared_ptr<const AudioClip> found = service.Clips().Find(name);
    // Made in the background, and only when someone listens: the voice
    // starts at once and is silent for the moment the clip takes.
    if (found && service.HasOutput()) service.Clips().Prepare(found);
    if (!found && _warnedClip != name) {
        // One line per clip name, so a source asked every frame does not flood the log.
        _warnedClip = name;
        if (name.empty())
            Log::Warning(Who() + ": no clip to play");
        else
            Log::Error(Who() + ": unknown clip '" + name + "'");
    }
    return found;
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning(Who() + ": cannot play while disabled");
        return;
    }
    AudioService& service = AudioService::Of(GetGameObject().GetScene().GetRuntime());
    AudioMixer& mixer = service.Mixer();
    // The old voice is stopped before its id is lost; a looping one would otherwise play on with
    // nothing to stop it.
    if (_voice) mixer.StopVoice(_voice);
    _voice = 0;
    // Cleared before ParamsFor reads it, or the new voice would start paused.
    _isPaused = false;
    std::shared_ptr<const AudioClip> found = ResolveClip(clip);
    // The stored start time serves one Play only and is used up even when the clip is not found.
    const float start = _startSeconds;
    _startSeconds = 0;
    if (!found) return;
    VoiceParams params = ParamsFor(1, service.ActiveListener());
    params.isLooping = loop;
    // The mixer may return 0 when it has no room, which the rest of this class reads as no voice.
    _voice = mixer.Play(std::move(found), ResolveBus(), params, start);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!IsActiveAndEnabled()) {
        Log::Warning(Who() + ": cannot play '" + clipName + "' while disabled");
        return;
    }
    std::shared_ptr<const AudioClip> found = ResolveClip(clipName);
    if (!found) return;
    AudioService& service = AudioService::Of(GetGameObject().GetScene().GetRuntime());
    // A negative, infinite or NaN scale becomes 0, so the one-shot plays silently and no bad
    // number reaches the gains.
    const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
    VoiceParams params = ParamsFor(scale, service.ActiveListener());
    // ParamsFor copies the source's loop flag, which would keep a one-shot from ever ending. The
    // pause flag is kept: a one-shot started on a paused source waits with it.
    params.isLooping = false;
    // Ended ids are pruned here too, so many one-shots started between two refreshes do not pile
    // up.
    std::erase_if(_oneShots, [&](const OneShot& s) { return !service.Mixer().IsVoiceAlive(s.voice); });
    if (VoiceId id = service.Mixer().Play(std::move(found), ResolveBus(), params)) _oneShots.push_back({id, scale});
}

// Forgets the ids even when the service is gone. A running fade and a stored start time are left
// as they are.
void AudioSource::StopVoices() {
    AudioService* service = Service();
    if (service) {
        if (_voice) service->Mixer().StopVoice(_voice);
        for (const OneShot& s : _oneShots) service->Mixer().StopVoice(s.voice);
    }
    _voice = 0;
    _oneShots.clear();
    _isPaused = false;
}

void AudioSource::Stop() { StopVoices(); }

void AudioSource::Pause() {
    // Needs a playing main clip, so a source with only one-shots does not pause. Passing this test
    // also proves that Service() is not null below.
    if (!IsPlaying()) return;
    _isPaused = true;
    // Sends the pause flag to the main voice and the one-shots at once; a step of 0 leaves a fade
    // where it is.
    Refresh(0, Service()->ActiveListener());
}

void AudioSource::UnPause() {
    if (!_isPaused) return;
    _isPaused = false;
    if (AudioService* service = Service()) Refresh(0, service->ActiveListener());
}

bool AudioSource::IsPlaying() const {
    const AudioService* service = Service();
    // Asks the mixer rather than trusting the id, which stays set until the next Refresh after the
    // clip ends.
    return !_isPaused && _voice && service && service->Mixer().IsVoiceAlive(_voice);
}

float AudioSource::PlaybackTime() const {
    double seconds = 0;
    const AudioService* service = Service();
    if (_voice && service && service->Mixer().VoiceTime(_voice, seconds)) return static_cast<float>(seconds);
    // With no live voice, this is the time the next Play will start from.
    return _startSeconds;
}

void AudioSource::SetPlaybackTime(float seconds) {
    if (!std::isfinite(seconds) || seconds < 0) {
        Log::Error(Who() + ": refused playback time " + std::to_string(seconds));
        return;
    }
    AudioService* service = Service();
    // A live voice is moved directly; otherwise the time is kept for the next Play.
    if (_voice && service && service->Mixer().SetVoiceTime(_voice, seconds)) return;
    _startSeconds = seconds;
}

// --- Fades and per-frame update -------------------------------------------------

void AudioSource::FadeTo(float target, float seconds) {
    if (!std::isfinite(target)) {
        Log::Error(Who() + ": refused a fade to a volume that is not a number");
        return;
    }
    target = std::max(0.0f, target);
    // Written as a negation so that NaN also lands here and sets the volume at once. The duration
    // Refresh divides by is therefore above zero.
    if (!(seconds > 0)) {
        volume = target;
        _isFading = false;
        return;
    }
    // Starting from the current volume lets a new fade take over a running one without a jump.
    _fadeFrom = volume;
    _fadeTarget = target;
    _fadeDuration = seconds;
    _fadeElapsed = 0;
    _isFading = true;
}

// Computes both channel gains from volume, distance and direction. Without a listener, or with
// spatialBlend at 0, both channels get the plain level.
VoiceParams AudioSource::ParamsFor(float volumeScale, const AudioListener* listener) const {
    VoiceParams p;
    p.pitch = pitch;
    p.isLooping = loop;
    p.isPaused = _isPaused;
    const float level = std::max(0.0f, volume) * volumeScale;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float attenuation = 1, pan = 0;
    if (blend > 0 && listener) {
        const Vector3 offset = GetTransform().Position() - listener->GetTransform().Position();
        const float distance = glm::length(offset);
        // These floors keep the divisor positive and the far limit no nearer than the near one,
        // whatever the fields hold.
        const float nearest = std::max(0.01f, minDistance);
        const float farthest = std::max(nearest, maxDistance);
        if (distance > nearest) {
            // With distances 1 and 50, a source 10 away gets 1 - 9/49, about 0.82, when Linear and
            // 1/10 when Inverse. At 100 away, Linear gives 0 and Inverse stays at 1/50.
            if (rolloff == AudioRolloff::Linear)
                attenuation = std::max(0.0f, 1 - (distance - nearest) / std::max(1e-4f, farthest - nearest));
            else
                attenuation = nearest / std::min(distance, farthest);
        }
        // At the listener's own position there is no direction to divide out, so the sound stays
        // centred.
        if (distance > 1e-4f) {
            const Vector3 right = listener->GetTransform().Right();
            pan = std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f);
        }
    }
    // Blends between no attenuation and all of it: attenuation 0.25 at blend 0.5 gives 1 - 0.75 ×
    // 0.5 = 0.625 of the level.
    const float gain = level * (1 + (attenuation - 1) * blend);
    const float side = pan * blend;
    // Panning only lowers the far channel and never boosts the near one: side 0.5 gives left 0.5
    // and right 1.
    p.gainLeft = gain * std::min(1.0f, 1 - side);
    p.gainRight = gain * std::min(1.0f, 1 + side);
    return p;
}

void AudioSource::Refresh(float dt, const AudioListener* listener) {
    // The fade moves first, so this frame's gains use the new volume. From 1 to 0 over 2 seconds,
    // 0.5 seconds in gives t = 0.25 and volume 0.75.
    if (_isFading) {
        _fadeElapsed += std::max(0.0f, dt);
        const float t = std::min(1.0f, _fadeElapsed / _fadeDuration);
        volume = _fadeFrom + (_fadeTarget - _fadeFrom) * t;
        if (t >= 1) _isFading = false;
    }
    AudioService* service = Service();
    if (!service) return;
    AudioMixer& mixer = service->Mixer();
    if (_voice && !mixer.SetVoice(_voice, ParamsFor(1, listener))) {
        _voice = 0;  // the clip reached its end
        _isPaused = false;
    }
    // The predicate does the update as well: each one-shot gets its new gains, and those the mixer
    // no longer plays are erased in the same pass.
    std::erase_if(_oneShots, [&](const OneShot& s) {
        VoiceParams p = ParamsFor(s.volumeScale, listener);
        p.isLooping = false;
        return !mixer.SetVoice(s.voice, p);
    });
}

}  // namespace engine
