#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples at the mixer's rate (48 kHz). Clips are shared
// read-only between the game thread and the audio thread.
//
// A clip can be made later than it is created: it knows its length at once
// (so voices can be started, timed and ended with it) and its samples are
// made on the first call to Make, from whichever thread asks first. Until
// then it reads as silence, so a voice never waits on it.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;
    using Maker = std::function<std::vector<float>()>;

    // A clip whose samples are ready.
    AudioClip(std::string name, std::vector<float> samples);
    // A clip of `sampleCount` samples that `make` produces on first need.
    AudioClip(std::string name, int sampleCount, Maker make);

    const std::string& Name() const { return _name; }
    // The samples once made; empty before.
    const std::vector<float>& Samples() const;
    int SampleCount() const { return _sampleCount; }
    int Frequency() const { return kSampleRate; }
    // Duration in seconds.
    float Length() const { return static_cast<float>(_sampleCount) / kSampleRate; }

    bool IsReady() const { return _isReady.load(std::memory_order_acquire); }
    // Makes the samples now unless they are made; a second caller waits for
    // the first. Safe from any thread.
    void Make() const;

    // The sound at a fractional sample position, interpolated linearly. A
    // looping clip wraps to its start between the last and the first sample,
    // so a loop plays without a seam; a one-shot fades to silence past its
    // end. Silence while the clip is not made.
    float SampleAt(double position, bool isLooping) const;

private:
    std::string _name;
    int _sampleCount = 0;
    Maker _make = nullptr;
    // Written once under the flag, then only read: readers look at the
    // samples only after seeing _isReady set.
    mutable std::vector<float> _samples;
    mutable std::once_flag _once;
    mutable std::atomic<bool> _isReady{false};
};

}  // namespace engine
