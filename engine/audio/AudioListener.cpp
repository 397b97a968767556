/*
 * Keeps the listener known to the runtime's audio service while it is enabled.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioService.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioListener)

void AudioListener::OnEnable() { AudioService::Of(GetGameObject().GetScene().GetRuntime()).AddListener(*this); }

// Looks the service up without requiring it, so with none there this does nothing.
void AudioListener::OnDisable() {
    if (auto* service = GetGameObject().GetScene().GetRuntime().GetService<AudioService>())
        service->RemoveListener(*this);
}

void AudioListener::OnDestroy() { OnDisable(); }

}  // namespace engine
