#include "engine/front/SdlAudioOutput.h"

#include <cstring>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Log.h"
#include "engine/front/FrontEndHooks.h"

namespace engine::front {

namespace {

// The game's one device output, started and stopped by the window loop.
SdlAudioOutput& GameOutput() {
    static SdlAudioOutput output;
    return output;
}

[[maybe_unused]] const bool registered = [] {
    FrontEndHooks::OnStart().push_back([](Runtime& runtime) {
        // Every clip is made in the background from here on, effects first:
        // they are ready long before the boot screen ends, so none is made
        // mid-game and the frame never waits on one. A silent machine makes
        // none.
        AudioService& service = AudioService::Of(runtime);
        if (GameOutput().Open(service)) service.Clips().PrepareAll();
    });
    FrontEndHooks::OnStop().push_back([] { GameOutput().Close(); });
    return true;
}();

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(AudioService& service) {
    Close();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // Audio is started on its own: a machine without sound keeps its video.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no sound system (") + SDL_GetError() + "); the game runs silent");
            return false;
        }
        _isSubsystemOurs = true;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = AudioMixer::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    wanted.callback = &SdlAudioOutput::Pull;
    wanted.userdata = this;
    SDL_AudioSpec obtained{};
    // No changes allowed: SDL converts to whatever the device really runs.
    _mixer = service.SharedMixer();
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    if (_device == 0) {
        Log::Warning(std::string("Audio: the sound device did not open (") + SDL_GetError() +
                     "); the game runs silent");
        _mixer.reset();
        if (_isSubsystemOurs) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _isSubsystemOurs = false;
        return false;
    }
    _mixer->AttachOutput();
    SDL_PauseAudioDevice(_device, 0);
    return true;
}

void SdlAudioOutput::Close() {
    if (_device != 0) {
        // Returns once the device's thread has left the callback.
        SDL_CloseAudioDevice(_device);
        _device = 0;
        _mixer->DetachOutput();
    }
    _mixer.reset();
    if (_isSubsystemOurs) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _isSubsystemOurs = false;
}

void SdlAudioOutput::Pull(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(2 * sizeof(float));
    if (!output->_mixer) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    output->_mixer->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine::front
