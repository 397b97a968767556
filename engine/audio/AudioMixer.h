#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// The mixer's buses: effects and music each feed the master bus.
enum class AudioBus { Master = 0, Sound = 1, Music = 2 };

using VoiceId = uint64_t;  // 0 is no voice

// How a voice plays; the game thread changes it every frame.
struct VoiceParams {
    float gainLeft = 1;
    float gainRight = 1;
    float pitch = 1;  // playback rate, kept within [kMinPitch, kMaxPitch]
    bool isLooping = false;
    bool isPaused = false;
};

// Sums the playing voices into a stereo stream. Each bus has a gain in
// decibels, set through its exposed parameter ("Master_Volume",
// "Sound_Volume", "Music_Volume"); -80 dB and below is silence. Gain changes
// glide over a few milliseconds so they never click. Every operation is safe
// from any thread: the game thread starts and steers voices while the audio
// device's thread calls Mix.
class AudioMixer {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;
    static constexpr float kSilenceDb = -80;
    static constexpr float kMaxDb = 20;
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 4;
    static constexpr int kMaxVoices = 64;
    // Length of the glide of a changed gain, in frames (5 ms).
    static constexpr int kRampFrames = 240;

    static float DecibelsToGain(float decibels);
    // A bus by name: "Master", "Sound" (also "Sound Effects") or "Music".
    static bool FindBus(std::string_view name, AudioBus& out);

    // Sets an exposed parameter in decibels (kept within [-80, 20]). An
    // unknown name or a value that is not a number is refused with an error
    // line and changes nothing.
    bool SetFloat(std::string_view name, float decibels);
    // Reads an exposed parameter; false (out untouched) for an unknown name.
    bool GetFloat(std::string_view name, float& out) const;

    // Starts a voice on a bus, startSeconds into the clip. When every voice is
    // taken the oldest one-shot makes room; 0 when none can (all loop) or the
    // clip is empty.
    VoiceId Play(std::shared_ptr<const AudioClip> clip, AudioBus bus, const VoiceParams& params,
                 double startSeconds = 0);
    // Changes a playing voice; false when it has ended.
    bool SetVoice(VoiceId id, const VoiceParams& params);
    void StopVoice(VoiceId id);
    // The voice exists (playing or paused) and has not reached its end.
    bool IsVoiceAlive(VoiceId id) const;
    // Seconds into the voice's clip; false when the voice has ended.
    bool VoiceTime(VoiceId id, double& seconds) const;
    bool SetVoiceTime(VoiceId id, double seconds);
    int VoiceCount() const;
    // The clips of live voices that are not made yet (see AudioClip::Make),
    // each once. A voice on such a clip runs on in silence until it is made.
    std::vector<std::shared_ptr<const AudioClip>> UnmadeClips() const;

    // Renders `frames` interleaved stereo frames (left, right), clamped to
    // [-1, 1], and moves every voice on.
    void Mix(float* stereoOut, int frames);
    // Moves every voice on by `frames` without rendering (no device pulls).
    void Advance(int frames);

    // Outputs that pull the mix announce themselves, so that the game side
    // knows whether it must move the voices on by itself.
    void AttachOutput() { ++_outputs; }
    void DetachOutput() { --_outputs; }
    bool HasOutput() const { return _outputs.load() > 0; }

private:
    // A gain that glides linearly to a new target over kRampFrames.
    struct Glide {
        float from = 1, target = 1;
        int done = kRampFrames;
        void Set(float value);
        void Jump(float value);
        float Next();
        void Skip(int frames);
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        AudioBus bus = AudioBus::Sound;
        VoiceParams params;
        double position = 0;  // in samples
        Glide left, right;
        bool isEnded = false;
    };
    struct Bus {
        float decibels = 0;
        Glide gain;
    };

    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void Render(Voice& voice, float* stereo, int frames);
    static void Step(Voice& voice, double samples);
    void RemoveEnded();
    static int ParameterBus(std::string_view name);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
    std::array<Bus, 3> _buses;
    std::array<std::vector<float>, 3> _scratch;
    VoiceId _nextId = 1;
    std::atomic<int> _outputs{0};
};

}  // namespace engine
