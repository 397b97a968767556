#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "engine/audio/ClipLibrary.h"

namespace engine {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

using Samples = std::vector<float>;

// A small fixed-seed noise source: clips must not depend on the game's seed.
class Noise {
public:
    explicit Noise(uint32_t seed) : _state(seed ? seed : 1u) {}
    float Next() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        return static_cast<float>(_state) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t _state;
};

// The fraction of a non-negative phase: the same as fmod(x, 1) for x >= 0 at
// a fraction of its cost (the synth calls it for every sample and harmonic).
double Wrapped(double cycles) {
    return cycles - static_cast<double>(static_cast<int64_t>(cycles));
}

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kRate));
}
float MidiToHz(int note) {
    return 440.0f * std::pow(2.0f, (note - 69) / 12.0f);
}

// Attack then exponential decay; the last few milliseconds fade to zero so a
// clip never ends on a click.
float Envelope(int i, int count, float attackSeconds, float decayPerSecond) {
    const float t = i / kRate;
    const float attack = attackSeconds > 0 ? std::min(1.0f, t / attackSeconds) : 1.0f;
    const float tail = std::min(1.0f, (count - 1 - i) / (0.004f * kRate));
    return attack * std::exp(-decayPerSecond * t) * std::max(0.0f, tail);
}

// A tone whose pitch glides from one frequency to another (phase kept
// continuous), with an envelope and a mix of odd harmonics for colour.
void AddSweep(Samples& out, int start, float seconds, float fromHz, float toHz, float amplitude,
              float decayPerSecond, int harmonics = 1) {
    const int count = Frames(seconds);
    double phase = 0;  // in cycles, kept within [0, 1)
    for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
        const float t = static_cast<float>(i) / count;
        const float hz = fromHz + (toHz - fromHz) * t;
        phase = Wrapped(phase + hz / kRate);
        float v = 0;
        for (int h = 0; h < harmonics; ++h) {
            const int k = 2 * h + 1;
            v += std::sin(kTwoPi * static_cast<float>(Wrapped(phase * k))) / k;
        }
        out[start + i] += amplitude * v * Envelope(i, count, 0.002f, decayPerSecond);
    }
}

// Noise through a one-pole low-pass (smaller cutoff: duller).
void AddNoise(Samples& out, int start, float seconds, float amplitude, float decayPerSecond,
              float cutoff, uint32_t seed) {
    Noise noise(seed);
    const int count = Frames(seconds);
    float low = 0;
    for (int i = 0; i < count && start + i < static_cast<int>(out.size()); ++i) {
        low += cutoff * (noise.Next() - low);
        out[start + i] += amplitude * low * Envelope(i, count, 0.001f, decayPerSecond);
    }
}

// A bell-like strike: inharmonic partials that die away.
void AddBell(Samples& out, int start, float seconds, float hz, float amplitude,
             float decayPerSecond) {
    const float partials[] = {1.0f, 2.76f, 5.40f};
    const float weights[] = {1.0f, 0.5f, 0.25f};
    for (int p = 0; p < 3; ++p)
        AddSweep(out, start, seconds, hz * partials[p], hz * partials[p], amplitude * weights[p],
                 decayPerSecond * (1 + p));
}

// Scales the clip so its loudest sample has the given level.
void Normalize(Samples& s, float peak) {
    float loudest = 0;
    for (float v : s) loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (float& v : s) v *= peak / loudest;
}

void Footstep(Samples& s) {
    AddNoise(s, 0, 0.12f, 1.0f, 40, 0.08f, 11);
    AddSweep(s, 0, 0.08f, 110, 70, 0.6f, 45);
    Normalize(s, 0.5f);
}

void Chop(Samples& s) {
    AddNoise(s, 0, 0.05f, 1.0f, 80, 0.5f, 23);
    AddSweep(s, 0, 0.22f, 240, 140, 0.9f, 22, 2);
    Normalize(s, 0.8f);
}

void Pick(Samples& s) {
    AddNoise(s, 0, 0.02f, 0.8f, 150, 0.9f, 37);
    AddBell(s, 0, 0.35f, 1250, 0.7f, 12);
    Normalize(s, 0.7f);
}

void Pickup(Samples& s) {
    AddSweep(s, 0, 0.14f, 620, 1240, 0.8f, 14, 2);
    Normalize(s, 0.6f);
}

void Coin(Samples& s) {
    AddSweep(s, 0, 0.08f, MidiToHz(83), MidiToHz(83), 0.7f, 10, 2);
    AddSweep(s, Frames(0.07f), 0.33f, MidiToHz(88), MidiToHz(88), 0.8f, 9, 2);
    Normalize(s, 0.6f);
}

void Spend(Samples& s) {
    AddSweep(s, 0, 0.16f, 900, 480, 0.8f, 12, 2);
    Normalize(s, 0.55f);
}

void Error(Samples& s) {
    AddSweep(s, 0, 0.12f, 185, 175, 0.8f, 4, 4);
    AddSweep(s, Frames(0.18f), 0.14f, 165, 150, 0.8f, 4, 4);
    Normalize(s, 0.6f);
}

void Hit(Samples& s) {
    AddNoise(s, 0, 0.12f, 1.0f, 35, 0.35f, 53);
    AddSweep(s, 0, 0.2f, 150, 60, 1.0f, 18);
    Normalize(s, 0.8f);
}

void Hurt(Samples& s) {
    AddSweep(s, 0, 0.3f, 420, 190, 0.8f, 6, 3);
    AddNoise(s, 0, 0.08f, 0.3f, 40, 0.3f, 61);
    Normalize(s, 0.7f);
}

void UiClick(Samples& s) {
    AddSweep(s, 0, 0.035f, 2100, 1700, 1.0f, 90);
    Normalize(s, 0.5f);
}

void Swoosh(Samples& s) {
    Noise noise(71);
    const int count = static_cast<int>(s.size());
    float low = 0;
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / count;
        low += (0.05f + 0.3f * t) * (noise.Next() - low);
        s[i] = low * std::sin(std::numbers::pi_v<float> * t);
    }
    Normalize(s, 0.5f);
}

void Unlock(Samples& s) {
    const int notes[] = {72, 76, 79, 84};
    for (int n = 0; n < 4; ++n)
        AddSweep(s, Frames(0.09f * n), 0.6f - 0.09f * n, MidiToHz(notes[n]), MidiToHz(notes[n]),
                 0.5f, 6, 2);
    Normalize(s, 0.6f);
}

void Build(Samples& s) {
    for (int note : {60, 64, 67, 72}) AddBell(s, 0, 0.8f, MidiToHz(note), 0.4f, 4);
    Normalize(s, 0.6f);
}

void Knock(Samples& s) {
    for (int k = 0; k < 2; ++k) {
        AddSweep(s, Frames(0.15f * k), 0.12f, 200, 120, 1.0f, 40);
        AddNoise(s, Frames(0.15f * k), 0.03f, 0.5f, 100, 0.4f, 83 + k);
    }
    Normalize(s, 0.7f);
}

// One bar-long loop description: chord roots (MIDI notes) and whether each
// chord is minor, played at a tempo whose beat is a whole number of samples.
struct LoopScore {
    int beatFrames;
    int beatsPerChord;
    std::vector<int> roots;
    std::vector<bool> isMinor;
    int arpeggioPerBeat;
    int harmonics;
    bool hasDrums;
};

// A note confined to its slot: it starts and ends at zero inside the slot, so
// notes never spill over the loop's end and the loop joins without a seam.
void AddNote(Samples& out, int start, int count, float hz, float amplitude, float decayPerSecond,
             int harmonics) {
    AddSweep(out, start, static_cast<float>(count) / kRate, hz, hz, amplitude, decayPerSecond,
             harmonics);
}

int LoopFrames(const LoopScore& score) {
    return score.beatFrames * score.beatsPerChord * static_cast<int>(score.roots.size());
}

void MusicLoop(Samples& s, const LoopScore& score) {
    const int chordFrames = score.beatFrames * score.beatsPerChord;
    Noise hats(97);
    for (size_t c = 0; c < score.roots.size(); ++c) {
        const int chordStart = static_cast<int>(c) * chordFrames;
        const int root = score.roots[c];
        const int third = root + (score.isMinor[c] ? 3 : 4);
        const int chord[] = {root, third, root + 7, root + 12};
        // Pad: the chord swelling in and out over its whole length.
        for (int note : {root, third, root + 7}) {
            double phase = 0;
            const float hz = MidiToHz(note);
            for (int i = 0; i < chordFrames; ++i) {
                phase = Wrapped(phase + hz / kRate);
                const float window = std::sin(std::numbers::pi_v<float> * i / chordFrames);
                s[chordStart + i] += 0.08f * window * std::sin(kTwoPi * static_cast<float>(phase));
            }
        }
        for (int beat = 0; beat < score.beatsPerChord; ++beat) {
            const int beatStart = chordStart + beat * score.beatFrames;
            AddNote(s, beatStart, score.beatFrames, MidiToHz(root - 12), 0.35f, 5, 2);
            const int step = score.beatFrames / score.arpeggioPerBeat;
            for (int a = 0; a < score.arpeggioPerBeat; ++a) {
                const int note = chord[(beat * score.arpeggioPerBeat + a) % 4] + 12;
                AddNote(s, beatStart + a * step, step, MidiToHz(note), 0.22f, 9, score.harmonics);
            }
            if (!score.hasDrums) continue;
            AddSweep(s, beatStart, 0.12f, 120, 45, 0.6f, 25);
            const int offBeat = beatStart + score.beatFrames / 2;
            for (int i = 0; i < Frames(0.04f); ++i)
                s[offBeat + i] += 0.12f * hats.Next() * std::exp(-i / (0.008f * kRate));
        }
    }
    Normalize(s, 0.6f);
}

// 100 beats per minute, C - Am - F - G, gentle eighth-note arpeggio.
const LoopScore kCalmScore{28800, 4, {60, 57, 53, 55}, {false, true, false, false}, 2, 1, false};
// 120 beats per minute, Am - F - G - E, driving sixteenths and drums.
const LoopScore kFightScore{24000, 4, {57, 53, 55, 52}, {true, false, false, false}, 4, 3, true};

void MusicCalm(Samples& s) {
    MusicLoop(s, kCalmScore);
}
void MusicFight(Samples& s) {
    MusicLoop(s, kFightScore);
}

// A clip's recipe: its length is known without making it.
struct Recipe {
    const char* name;
    int frames;
    void (*fill)(Samples&);
};

const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = {
        {"footstep", Frames(0.12f), Footstep},
        {"chop", Frames(0.22f), Chop},
        {"pick", Frames(0.35f), Pick},
        {"pickup", Frames(0.14f), Pickup},
        {"coin", Frames(0.4f), Coin},
        {"spend", Frames(0.16f), Spend},
        {"error", Frames(0.32f), Error},
        {"hit", Frames(0.2f), Hit},
        {"hurt", Frames(0.3f), Hurt},
        {"ui_click", Frames(0.035f), UiClick},
        {"swoosh", Frames(0.25f), Swoosh},
        {"unlock", Frames(0.6f), Unlock},
        {"build", Frames(0.8f), Build},
        {"knock", Frames(0.3f), Knock},
        {"music_calm", LoopFrames(kCalmScore), MusicCalm},
        {"music_fight", LoopFrames(kFightScore), MusicFight},
    };
    return recipes;
}

const Recipe* FindRecipe(std::string_view name) {
    for (const Recipe& r : Recipes())
        if (name == r.name) return &r;
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> ClipSynth::Generate(std::string_view name) {
    const Recipe* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    Samples s(static_cast<size_t>(recipe->frames), 0.0f);
    recipe->fill(s);
    return std::make_shared<AudioClip>(std::string(name), std::move(s));
}

std::shared_ptr<AudioClip> ClipSynth::Unmade(std::string_view name) {
    const Recipe* recipe = FindRecipe(name);
    if (!recipe) return nullptr;
    auto fill = recipe->fill;
    const int frames = recipe->frames;
    return std::make_shared<AudioClip>(std::string(name), frames, [fill, frames] {
        Samples s(static_cast<size_t>(frames), 0.0f);
        fill(s);
        return s;
    });
}

std::shared_ptr<const AudioClip> ClipSynth::Get(std::string_view name) {
    return ClipLibrary::Shared()->Get(name);
}

const std::vector<std::string>& ClipSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Recipe& r : Recipes()) out.emplace_back(r.name);
        return out;
    }();
    return names;
}

bool ClipSynth::IsMusic(std::string_view name) {
    return name.starts_with("music_");
}

}  // namespace engine
