/*
 * Plays vibration presets on the platform's haptics device, either freely or limited by a minimum
 * interval. The rate-limited callers share one timestamp kept in runtime-local state;
 * GenerateHaptic neither reads nor writes it.
 */
#include "game/managers/HapticManager.h"

#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformServices.h"

namespace game {
namespace {

struct State {
    // Makes the first difference infinite, so no finite interval can refuse the first call.
    float lastHapticTime = -std::numeric_limits<float>::infinity();
};

State& GetState() { return engine::Runtime::Current().Local<State>(); }
engine::Haptics& Device() { return engine::PlatformServices::Current().GetHaptics(); }

}  // namespace

void HapticManager::Initialize() { Device().Initialize(); }

void HapticManager::SetHapticsActive(bool status) { Device().SetEnabled(status); }

void HapticManager::GenerateHaptic(PresetType type) {
    if (!Device().IsEnabled()) return;
    Device().Play(type);
}

void HapticManager::GenerateHapticWithInterval(PresetType type, float interval) {
    if (!Device().IsEnabled()) return;
    State& state = GetState();
    const float now = engine::Time::TimeSinceStart();
    // With interval 0.1 and a last play at 2.00, a call at 2.05 returns without moving the
    // timestamp, so refused calls do not lengthen the wait.
    if (now - state.lastHapticTime < interval) return;
    state.lastHapticTime = now;
    Device().Play(type);
}

float HapticManager::LastHapticTime() { return GetState().lastHapticTime; }

}  // namespace game
