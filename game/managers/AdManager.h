#pragma once
#include <functional>
#include <string>

namespace engine {
class Behaviour;
}

namespace game {

class GameSettingsData;

// Paces and names advert requests. No advert network is connected: a request
// that passes the pacing is only logged with its placement name.
class AdManager {
public:
    // Starts the pacing clock: the first interstitial may show after the
    // settings' initialInterstitialDuration.
    static void Initialize();
    // True when the interstitial passes the pacing (and is requested as
    // placement + "_interstitial"); then the next one waits at least one
    // second and the settings' interstitialInterval.
    static bool ShowInterstitial(const std::string& placement);
    // Requests placement + "_rewarded". With no advert network nothing plays,
    // so onComplete (when given) is told false: no reward is earned.
    static void ShowRewarded(const std::string& placement, std::function<void(bool)> onComplete);
    // Runs the banner's one-frame sequence on the game manager.
    static void ActivateBanner(engine::Behaviour* gameManager);
};

}  // namespace game
