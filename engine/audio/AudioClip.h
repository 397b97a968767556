#pragma once
#include <string>
#include <vector>

namespace engine {

// A sound: mono float samples at the mixer's rate (48 kHz). Clips are made
// once and shared read-only between the game thread and the audio thread.
class AudioClip {
public:
    static constexpr int kSampleRate = 48000;

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& Name() const { return _name; }
    const std::vector<float>& Samples() const { return _samples; }
    int SampleCount() const { return static_cast<int>(_samples.size()); }
    int Frequency() const { return kSampleRate; }
    // Duration in seconds.
    float Length() const { return static_cast<float>(_samples.size()) / kSampleRate; }

    // The sound at a fractional sample position, interpolated linearly. A
    // looping clip wraps to its start between the last and the first sample,
    // so a loop plays without a seam; a one-shot fades to silence past its end.
    float SampleAt(double position, bool isLooping) const;

private:
    std::string _name;
    std::vector<float> _samples;
};

}  // namespace engine
