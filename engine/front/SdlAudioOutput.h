#pragma once
#include <SDL.h>

#include <memory>

namespace engine {
class AudioMixer;
class AudioService;
}  // namespace engine

namespace engine::front {

// Plays the runtime's mix on the sound device: 48 kHz stereo float, the
// device's thread pulling from the mixer. When there is no device (or no
// sound system at all) it logs one warning and the game runs silent; video is
// never touched, since only the audio part of SDL is started here.
class SdlAudioOutput {
public:
    SdlAudioOutput() = default;
    ~SdlAudioOutput();
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Opens the device and starts pulling from the service's mixer; false
    // (with its warning line) when no device opens. Reopening closes first.
    bool Open(AudioService& service);
    void Close();
    bool IsOpen() const { return _device != 0; }

private:
    static void Pull(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID _device = 0;
    std::shared_ptr<AudioMixer> _mixer;
    bool _isSubsystemOurs = false;
};

}  // namespace engine::front
