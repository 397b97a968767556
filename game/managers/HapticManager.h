#pragma once
#include "engine/platform/Haptics.h"

namespace game {

using PresetType = engine::HapticPreset;

// The game's vibration: presets play only while haptics are switched on (the
// saved Vibration setting and the settings toggle switch them).
class HapticManager {
public:
    static void Initialize();
    static void SetHapticsActive(bool status);
    static void GenerateHaptic(PresetType type);
    // As GenerateHaptic, and only when interval seconds of game time have
    // passed since the last rate-limited haptic of any caller (the first one
    // always may play).
    static void GenerateHapticWithInterval(PresetType type, float interval);
    // Game time of the last rate-limited haptic; negative infinity before any.
    static float LastHapticTime();
};

}  // namespace game
