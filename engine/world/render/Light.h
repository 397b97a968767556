#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/Renderer.h"

namespace engine {

enum class LightType { Directional = 0, Point = 1 };

// A light of the scene. A directional light shines along its object's
// forward; the main light (the first directional one) casts the shadow map.
class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color{1, 0.96f, 0.9f, 1};
    float intensity = 1;
    // Reach of a point light.
    float range = 10;
    bool shadows = true;

    ~Light() override;

    static void Reflect(TypeBuilder& t) {
        t.Field("type", &Light::type)
            .Field("color", &Light::color)
            .Field("intensity", &Light::intensity)
            .Field("range", &Light::range)
            .Field("shadows", &Light::shadows);
    }

    Vector3 Direction() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderService;
    void Unregister();
    RenderSlot _renderSlot;
};

}  // namespace engine
