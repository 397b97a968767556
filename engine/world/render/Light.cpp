/*
 * Keeps a light listed with the render service while it is enabled: OnEnable adds it, and
 * disabling, destroying or the destructor takes it out.
 */
#include "engine/world/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/render/RenderService.h"

namespace engine {

ENGINE_REGISTER_TYPE(Light)

Light::~Light() { Unregister(); }

Vector3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() { RenderService::Current().Add(*this); }
void Light::OnDisable() { Unregister(); }
void Light::OnDestroy() { Unregister(); }

void Light::Unregister() {
    // Uses the service held in the slot, not RenderService::Current(), and does nothing when there
    // is none.
    if (_renderSlot.service) _renderSlot.service->Remove(*this);
}

}  // namespace engine
