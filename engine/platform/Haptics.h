#pragma once
#include <vector>

namespace engine {

// The phone's haptic presets.
enum class HapticPreset {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

const char* HapticPresetName(HapticPreset preset);

// The phone's haptic engine. This base is the headless stand-in: it vibrates
// nothing and keeps the list of presets it was asked to play, so tests can
// read what the player would have felt. A front end derives from it and
// drives the device in Play.
class Haptics {
public:
    virtual ~Haptics() = default;

    virtual void Initialize() { _isInitialized = true; }
    bool IsInitialized() const { return _isInitialized; }

    virtual bool IsEnabled() const { return _isEnabled; }
    virtual void SetEnabled(bool isEnabled) { _isEnabled = isEnabled; }

    // Plays the preset, whether or not haptics are enabled: the caller decides.
    virtual void Play(HapticPreset preset) { _played.push_back(preset); }

    const std::vector<HapticPreset>& Played() const { return _played; }
    void ClearPlayed() { _played.clear(); }

private:
    bool _isInitialized = false;
    bool _isEnabled = true;
    std::vector<HapticPreset> _played;
};

}  // namespace engine
