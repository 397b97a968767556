/*
 * Decides when an interstitial may be requested and answers rewarded requests. Initialize must run
 * before ShowInterstitial, which otherwise logs an error and refuses. The pacing times are kept in
 * the current engine runtime's local state, shared by the static methods, and are measured on the
 * clock since start.
 */
#include "game/managers/AdManager.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "game/tools/GameSettingsData.h"

namespace game {
namespace {

struct State {
    const GameSettingsData* gameSettingsData = nullptr;
    float lastInterstitialRequestTime = 0;
    float nextInterstitialTime = 0;
};

State& GetState() { return engine::Runtime::Current().Local<State>(); }

// Waits for one frame and ends.
engine::Sequence BannerSequence() { co_await engine::NextFrame{}; }

}  // namespace

void AdManager::Initialize() {
    State& state = GetState();
    state.gameSettingsData = &GameSettingsData::Instance();
    state.nextInterstitialTime =
        engine::Time::TimeSinceStart() + static_cast<float>(state.gameSettingsData->initialInterstitialDuration);
}

bool AdManager::ShowInterstitial(const std::string& placement) {
    State& state = GetState();
    if (!state.gameSettingsData) {
        engine::Log::Error("AdManager is not initialized; interstitial " + placement + " refused");
        return false;
    }
    const float now = engine::Time::TimeSinceStart();
    // Both times must have been reached. A refused call changes neither, so asking repeatedly does
    // not push the next advert back.
    if (now < state.lastInterstitialRequestTime || now < state.nextInterstitialTime) return false;
    const std::string placementName = placement + "_interstitial";
    // This holds the earliest time for the next request. At 100 seconds with an interval of 30 the
    // two limits become 101 and 130; with an interval of 0 the one-second limit still applies.
    state.lastInterstitialRequestTime = now + 1.0f;
    state.nextInterstitialTime = now + static_cast<float>(state.gameSettingsData->interstitialInterval);
    engine::Log::Info("Interstitial requested: " + placementName);
    return true;
}

void AdManager::ShowRewarded(const std::string& placement, std::function<void(bool)> onComplete) {
    const std::string placementName = placement + "_rewarded";
    engine::Log::Info("Rewarded requested: " + placementName + " (no advert network)");
    // The callback runs before this method returns, so callers must have their state ready
    // beforehand.
    if (onComplete) onComplete(false);
}

void AdManager::ActivateBanner(engine::Behaviour* gameManager) {
    if (!gameManager || !gameManager->IsActiveAndEnabled()) {
        engine::Log::Error("AdManager.ActivateBanner needs an active game manager");
        return;
    }
    gameManager->StartSequence(BannerSequence());
}

}  // namespace game
