#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Ref.h"
#include "engine/core/RuntimeService.h"

namespace engine {

class AudioListener;
class AudioSource;
class Runtime;

// The runtime's sound: owns the mixer and, once per frame after every late
// update, hands the live sources' gains, pans and pitches to it. An audio
// output (the device, or a silent buffer in tests) pulls the mix from its own
// thread through SharedMixer(). While no output is attached the voices are
// moved on by real time, so one-shots still end in headless runs, and no clip
// is synthesised: clips are made in the background once an output listens.
class AudioService final : public RuntimeService {
public:
    explicit AudioService(Runtime& runtime);

    // The service of the runtime, added to it on first use.
    static AudioService& Of(Runtime& runtime);
    static AudioService& Current();

    AudioMixer& Mixer() const { return *_mixer; }
    // The clips sources play: the shared library unless a test gives its own.
    ClipLibrary& Clips() const { return *_clips; }
    void UseClips(std::shared_ptr<ClipLibrary> clips);
    // The mixer for an output thread; it outlives the runtime while held.
    std::shared_ptr<AudioMixer> SharedMixer() const { return _mixer; }

    void AddSource(AudioSource& source);
    void RemoveSource(AudioSource& source);
    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);
    // The listener that hears: the live one enabled last, or null.
    AudioListener* ActiveListener() const;
    int SourceCount() const;

    // An output pulls the mix (see AudioMixer::AttachOutput).
    bool HasOutput() const { return _mixer->HasOutput(); }

    void LateUpdate(float dt) override;

private:
    Runtime& _runtime;
    std::shared_ptr<AudioMixer> _mixer;
    std::shared_ptr<ClipLibrary> _clips;
    std::vector<Ref<AudioSource>> _sources;
    std::vector<Ref<AudioSource>> _refreshing;  // this frame's copy of _sources
    std::vector<Ref<AudioListener>> _listeners;
    double _unpulledFrames = 0;
    bool _hasWarnedNoListener = false;
    bool _hadOutput = false;
};

}  // namespace engine
