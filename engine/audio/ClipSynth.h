#pragma once
#include <memory>
#include <string>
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
    // The named clip, made on first use and kept for the life of the process
    // (safe from any thread). Null for an unknown name.
    static std::shared_ptr<const AudioClip> Get(const std::string& name);
    // A fresh copy of the named clip, bypassing the cache. Null when unknown.
    static std::shared_ptr<AudioClip> Generate(const std::string& name);
    // Every name the synth knows, effects first, then the music loops.
    static const std::vector<std::string>& Names();
    // Makes every clip now (start-up), so no clip is built mid-game.
    static void GenerateAll();
};

}  // namespace engine
