/*
 * Holds a clip's samples, made up front or on demand, and reads them at fractional positions.
 * Readers test the ready flag before touching the samples, so a clip still being made gives an
 * empty list or silence and never blocks them.
 */
#include "engine/audio/AudioClip.h"

#include <cassert>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleCount(static_cast<int>(samples.size())),
      _samples(std::move(samples)) {
    _isReady.store(true, std::memory_order_release);
}

AudioClip::AudioClip(std::string name, int sampleCount, Maker make)
    : _name(std::move(name)), _sampleCount(sampleCount), _make(std::move(make)) {
    assert(_make && "a clip made later needs a maker");
}

const std::vector<float>& AudioClip::Samples() const {
    static const std::vector<float> kNone;
    return IsReady() ? _samples : kNone;
}

void AudioClip::Make() const {
    if (IsReady()) return;
    // Callers that pass the check above together still run the maker once, and the others wait
    // here.
    std::call_once(_once, [this] {
        std::vector<float> made = _make();
        // Voices were timed by the announced length: keep it whatever the
        // maker returned.
        if (static_cast<int>(made.size()) != _sampleCount) {
            Log::Error("AudioClip '" + _name + "': made " + std::to_string(made.size()) +
                       " samples, expected " + std::to_string(_sampleCount));
            made.resize(static_cast<size_t>(_sampleCount), 0.0f);
        }
        _samples = std::move(made);
        // The flag is set last, with release order, so a thread that sees it also sees the
        // finished samples.
        _isReady.store(true, std::memory_order_release);
    });
}

float AudioClip::SampleAt(double position, bool isLooping) const {
    if (!IsReady()) return 0;
    const size_t count = _samples.size();
    if (count == 0 || position < 0) return 0;
    const size_t index = static_cast<size_t>(position);
    if (index >= count) return 0;
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    // With 4 samples, position 3.25 blends 0.75 of the last with 0.25 of the first when looping,
    // or of silence otherwise.
    const size_t nextIndex = index + 1;
    float next = 0;
    if (nextIndex < count)
        next = _samples[nextIndex];
    else if (isLooping)
        next = _samples[0];
    return _samples[index] + (next - _samples[index]) * fraction;
}

}  // namespace engine
