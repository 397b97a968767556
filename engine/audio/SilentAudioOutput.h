#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioService;

// An output without a device: it renders the mix into a buffer only when
// asked. Headless tests read that buffer; while it exists the service leaves
// the moving on of voices to it. It makes the clips it renders before
// rendering them, so what it returns is the exact mix.
class SilentAudioOutput {
public:
    explicit SilentAudioOutput(AudioService& service);
    ~SilentAudioOutput();
    SilentAudioOutput(const SilentAudioOutput&) = delete;
    SilentAudioOutput& operator=(const SilentAudioOutput&) = delete;

    // Renders the next `frames` stereo frames; the buffer holds
    // 2 × frames floats, left and right interleaved.
    const std::vector<float>& Pull(int frames);
    const std::vector<float>& Buffer() const { return _buffer; }

private:
    std::shared_ptr<AudioMixer> _mixer;
    std::vector<float> _buffer;
};

}  // namespace engine
