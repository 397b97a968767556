#include "engine/audio/SilentAudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioService.h"

namespace engine {

SilentAudioOutput::SilentAudioOutput(AudioService& service) : _mixer(service.SharedMixer()) {
    _mixer->AttachOutput();
}

SilentAudioOutput::~SilentAudioOutput() { _mixer->DetachOutput(); }

const std::vector<float>& SilentAudioOutput::Pull(int frames) {
    frames = std::max(0, frames);
    _buffer.assign(static_cast<size_t>(frames) * 2, 0.0f);
    // Nobody waits on this output in real time, so it renders every voice's
    // clip exactly, making the ones not made yet now.
    for (const auto& clip : _mixer->UnmadeClips()) clip->Make();
    _mixer->Mix(_buffer.data(), frames);
    return _buffer;
}

}  // namespace engine
