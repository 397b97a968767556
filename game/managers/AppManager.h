#pragma once
#include "engine/core/Event.h"
#include "game/tools/MonoSingleton.h"

namespace game {

// The application-wide manager: survives scene loads, starts the platform
// services and the publisher's SDK, and relays pause and quit.
class AppManager : public MonoSingleton<AppManager> {
public:
    // True when the application pauses or quits, false when it resumes.
    engine::Event<bool> OnApplicationQuitOrPause;

    static void Reflect(engine::TypeBuilder&) {}

    static bool IsSDKReady();
    // The publisher's SDK calls this once it is ready.
    void OnVantorelReady();

    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

protected:
    void Init() override;
    void Start() override;
};

}  // namespace game
