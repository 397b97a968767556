/*
 * Runs the loading sequence of the boot scene and holds the application-ready flag in state that
 * belongs to the runtime. AppManager sets that flag from outside, and the sequence polls it once a
 * frame together with the SDK flag.
 */
#include "game/managers/BootManager.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/managers/AppManager.h"

namespace game {

ENGINE_REGISTER_TYPE(BootManager)

namespace {
struct BootState {
    bool isAppReady = false;
};
BootState& State() { return engine::Runtime::Current().Local<BootState>(); }
}  // namespace

void BootManager::ContinueToGameScene() { State().isAppReady = true; }
bool BootManager::IsAppReady() { return State().isAppReady; }
void BootManager::SetAppReady(bool isReady) { State().isAppReady = isReady; }

// Clears a flag left by an earlier boot in the same runtime, so the sequence waits for a new
// SetAppReady(true).
void BootManager::Awake() { State().isAppReady = false; }

void BootManager::Start() { StartSequence(LoadGameScene()); }

engine::Sequence BootManager::LoadGameScene() {
    auto operation = engine::Runtime::Current().LoadSceneAsync("Game Scene");
    // Held back at once, since the load could otherwise switch scenes before the conditions below
    // are met.
    operation->allowSceneActivation = false;
    _shownProgress = 0;
    for (;;) {
        // A progress of 0.9 already gives a target of 1, so the bar can fill while activation is
        // still held back.
        const float target = std::clamp(operation->progress + 0.1f, 0.0f, 1.0f);
        // Closes a share of the gap each frame: at 0.02 s the share is 0.1, so 0.5 moves to 0.55
        // on the way to 1. The clamp keeps a frame longer than 0.2 s from overshooting. The target
        // is only approached, hence the 0.99 below.
        _shownProgress += (target - _shownProgress) * engine::Clamp01(engine::Time::DeltaTime() * 5);
        if (uiLoading) uiLoading->SetProgress(_shownProgress);
        co_await engine::NextFrame{};
        if (operation->isFailed) co_return;  // the load has logged why
        if (_shownProgress >= 0.99f && IsAppReady() && AppManager::IsSDKReady()) break;
    }
    co_await engine::WaitSeconds{0.2f};
    operation->allowSceneActivation = true;
}

}  // namespace game
