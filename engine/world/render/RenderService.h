#pragma once
#include <string>
#include <vector>

#include "engine/core/RuntimeService.h"
#include "engine/world/render/Renderer.h"

namespace engine {

class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
struct Mesh;

// The mesh renderers that draw one library mesh, for one instanced draw.
struct MeshBatch {
    const Mesh* mesh = nullptr;
    std::vector<MeshRenderer*> renderers;
};

// The runtime's list of what is to be drawn: renderers, particle systems and
// lights, each listed while active and enabled. After the frame's late
// updates it advances the particle systems and the trails on game time, so
// they follow objects moved by any update or tween.
//
// The lists are read by the front end once per frame; the callbacks of the
// ForEach calls must not enable, disable or destroy drawn components.
class RenderService final : public RuntimeService {
public:
    // The service of the current runtime, added to it on first use.
    static RenderService& Current();

    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    void Add(TrailRenderer& trail);
    void Remove(TrailRenderer& trail);
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);
    void Add(Light& light);
    void Remove(Light& light);

    void LateUpdate(float dt) override;

    // Every listed renderer, in the order they were enabled (a removal moves
    // the last one into the gap).
    const std::vector<Renderer*>& Renderers() const { return _renderers; }
    // The listed renderers that are visible now.
    std::vector<Renderer*> VisibleRenderers() const;
    // The visible mesh renderers grouped by mesh, in the library's id order;
    // renderers naming no known mesh are left out.
    std::vector<MeshBatch> MeshBatches() const;
    const std::vector<ParticleSystem*>& ParticleSystems() const { return _particleSystems; }
    const std::vector<TrailRenderer*>& Trails() const { return _trails; }
    const std::vector<Light*>& Lights() const { return _lights; }

    template <class F>
    void ForEachParticleSystem(F&& f) const {
        for (ParticleSystem* p : _particleSystems) f(*p);
    }
    // The first listed directional light, else the first light; null without lights.
    Light* MainLight() const;
    // Seconds of game time the service has advanced; trail points are stamped with it.
    double Clock() const { return _clock; }

private:
    template <class T>
    void AddTo(std::vector<T*>& list, T& item, RenderSlot T::*slot);
    template <class T>
    void RemoveFrom(std::vector<T*>& list, T& item, RenderSlot T::*slot);

    std::vector<Renderer*> _renderers;
    std::vector<TrailRenderer*> _trails;
    std::vector<ParticleSystem*> _particleSystems;
    std::vector<Light*> _lights;
    double _clock = 0;
};

}  // namespace engine
