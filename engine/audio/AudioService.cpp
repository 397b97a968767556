/*
 * Keeps the registered sources and listeners of one runtime and steers the mixer for them. Each
 * frame LateUpdate picks one listener, lets every enabled source refresh its voices against it,
 * and then settles who moves the voices on: an attached output, or this code by elapsed time.
 * Entries are references that can turn null, so each use checks them first.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

AudioService::AudioService(Runtime& runtime)
    : _runtime(runtime), _mixer(std::make_shared<AudioMixer>()), _clips(ClipLibrary::Shared()) {}

void AudioService::UseClips(std::shared_ptr<ClipLibrary> clips) {
    // Null is ignored, so there is always a library to play from.
    if (clips) _clips = std::move(clips);
}

AudioService& AudioService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<AudioService>()) return *service;
    return runtime.AddService<AudioService>(runtime);
}

AudioService& AudioService::Current() { return Of(Runtime::Current()); }

// A source already listed is not added again; a second entry would refresh it twice a frame and
// run its fades at double speed.
void AudioService::AddSource(AudioSource& source) {
    for (const Ref<AudioSource>& s : _sources)
        if (s == &source) return;
    _sources.emplace_back(&source);
}

void AudioService::RemoveSource(AudioSource& source) {
    std::erase_if(_sources, [&](const Ref<AudioSource>& s) { return s.Get() == nullptr || s == &source; });
}

void AudioService::AddListener(AudioListener& listener) {
    // Removing first moves a listener that is added again to the end of the list, where
    // ActiveListener looks first.
    RemoveListener(listener);
    _listeners.emplace_back(&listener);
}

void AudioService::RemoveListener(AudioListener& listener) {
    std::erase_if(_listeners, [&](const Ref<AudioListener>& l) { return l.Get() == nullptr || l == &listener; });
}

AudioListener* AudioService::ActiveListener() const {
    for (auto it = _listeners.rbegin(); it != _listeners.rend(); ++it)
        if (AudioListener* l = it->Get(); l && l->IsActiveAndEnabled()) return l;
    return nullptr;
}

int AudioService::SourceCount() const {
    return static_cast<int>(std::count_if(_sources.begin(), _sources.end(),
                                          [](const Ref<AudioSource>& s) { return s.Get() != nullptr; }));
}

void AudioService::LateUpdate(float dt) {
    const AudioListener* listener = ActiveListener();
    std::erase_if(_sources, [](const Ref<AudioSource>& s) { return s.Get() == nullptr; });
    // A copy: a source may be removed while the others are refreshed. The copy's
    // storage is kept between frames, so a steady frame allocates nothing.
    _refreshing.assign(_sources.begin(), _sources.end());
    for (const Ref<AudioSource>& ref : _refreshing) {
        AudioSource* source = ref.Get();
        if (!source || !source->IsActiveAndEnabled()) continue;
        // One warning per service, and only for a source that is 3D and actually playing.
        if (!listener && source->spatialBlend > 0 && source->IsPlaying() && !_hasWarnedNoListener) {
            _hasWarnedNoListener = true;
            Log::Warning("AudioService: no audio listener in the scene; '" + source->Name() +
                         "' and other 3D sources play without distance or pan");
        }
        source->Refresh(dt, listener);
    }
    if (HasOutput()) {
        // Voices started before anyone listened hold clips nobody made.
        if (!_hadOutput)
            for (const auto& clip : _mixer->UnmadeClips()) _clips->Prepare(clip);
        _hadOutput = true;
        // Drops the leftover fraction, so time from before the output came is not added once it
        // leaves.
        _unpulledFrames = 0;
        return;
    }
    _hadOutput = false;
    // Nobody pulls the mix: let the voices run on by real time.
    _unpulledFrames += static_cast<double>(_runtime.GetTime().unscaledDeltaTime) * AudioMixer::kSampleRate;
    // Only whole samples can be advanced; the fraction waits for the next frame. At 48000 samples
    // a second, a frame of 1/144 s is 333.33 samples: 333 now, and 334 about every third frame.
    const double whole = std::floor(_unpulledFrames);
    _unpulledFrames -= whole;
    _mixer->Advance(static_cast<int>(whole));
}

}  // namespace engine
