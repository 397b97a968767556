#include "engine/audio/AudioClip.h"

#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)), _samples(std::move(samples)) {}

float AudioClip::SampleAt(double position, bool isLooping) const {
    const size_t count = _samples.size();
    if (count == 0 || position < 0) return 0;
    const size_t index = static_cast<size_t>(position);
    if (index >= count) return 0;
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    const size_t nextIndex = index + 1;
    float next = 0;
    if (nextIndex < count)
        next = _samples[nextIndex];
    else if (isLooping)
        next = _samples[0];
    return _samples[index] + (next - _samples[index]) * fraction;
}

}  // namespace engine
