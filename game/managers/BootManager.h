#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/ui/UILoading.h"

namespace game {

// The boot scene's behaviour: loads the play scene in the background while
// the loading screen shows smoothed progress, and lets it take over only once
// it is loaded, the application is ready and the publisher's SDK reported in.
class BootManager : public engine::Behaviour {
public:
    engine::Ref<UILoading> uiLoading;

    static void Reflect(engine::TypeBuilder& t) { t.Field("uiLoading", &BootManager::uiLoading); }

    static void ContinueToGameScene();
    static bool IsAppReady();
    static void SetAppReady(bool isReady);

    // The progress shown so far (0 to 1).
    float ShownProgress() const { return _shownProgress; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Sequence LoadGameScene();
    float _shownProgress = 0;
};

}  // namespace game
