#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes the game's sound clips from code, so no audio files ship: effects
// ("footstep", "chop", "pick", "pickup", "coin", "spend", "error", "hit",
// "hurt", "ui_click", "swoosh", "unlock", "build", "knock") and two music
// loops ("music_calm", "music_fight") that repeat without a seam. The same
// name always gives the same samples, all within [-1, 1].
class ClipSynth {
public:
    // The named clip of the process-wide library (ClipLibrary::Shared), made
    // now if it is not yet. Null for an unknown name.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
    // A fresh clip, made now, bypassing every library. Null when unknown.
    static std::shared_ptr<AudioClip> Generate(std::string_view name);
    // A clip that knows its length but makes its samples only on first need
    // (AudioClip::Make). Null when unknown.
    static std::shared_ptr<AudioClip> Unmade(std::string_view name);
    // Every name the synth knows, effects first, then the music loops.
    static const std::vector<std::string>& Names();
    static bool IsMusic(std::string_view name);
};

}  // namespace engine
