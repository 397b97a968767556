/*
 * Start hands the wait and the load to a sequence, and a delay of zero or less goes straight to
 * the background load.
 */
#include "engine/core/LoadSceneOnStart.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

ENGINE_REGISTER_TYPE(LoadSceneOnStart)

void LoadSceneOnStart::Start() { StartSequence(LoadAfterDelay()); }

Sequence LoadSceneOnStart::LoadAfterDelay() {
    if (delaySeconds > 0) co_await WaitSeconds{delaySeconds};
    Log::Info("Loading scene \"" + sceneName + "\"");
    _operation = Runtime::Current().LoadSceneAsync(sceneName);
}

}  // namespace engine
