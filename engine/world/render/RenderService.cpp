/*
 * Keeps the lists of drawn components and moves time-based effects forward once per frame.
 * Components add and remove themselves, and a RenderSlot inside each one records its service and
 * list index, so removal needs no search. LateUpdate advances the clock, then particle systems,
 * then trails. The queries build their results from the lists on each call and cache nothing.
 */
#include "engine/world/render/RenderService.h"

#include <algorithm>
#include <map>

#include "engine/core/Runtime.h"
#include "engine/world/render/Light.h"
#include "engine/world/render/MeshLibrary.h"
#include "engine/world/render/MeshRenderer.h"
#include "engine/world/render/ParticleSystem.h"
#include "engine/world/render/TrailRenderer.h"

namespace engine {

RenderService& RenderService::Current() {
    Runtime& runtime = Runtime::Current();
    if (auto* service = runtime.GetService<RenderService>()) return *service;
    return runtime.AddService<RenderService>();
}

// Adding twice is harmless, since a slot that already names this service ends the call. The index
// is the list size before the push, which is where the item lands.
template <class T>
void RenderService::AddTo(std::vector<T*>& list, T& item, RenderSlot T::*slot) {
    RenderSlot& s = item.*slot;
    if (s.service == this) return;
    if (s.service) s.service->Remove(item);  // listed with another runtime: move it
    s.service = this;
    s.index = static_cast<int>(list.size());
    list.push_back(&item);
}

// Removing B from A, B, C, D gives A, D, C, and D's slot index changes from 3 to 1. List order is
// therefore not stable across removals.
template <class T>
void RenderService::RemoveFrom(std::vector<T*>& list, T& item, RenderSlot T::*slot) {
    RenderSlot& s = item.*slot;
    if (s.service != this) return;
    const int index = s.index;
    // Cleared before the list is touched, so the item counts as unlisted whichever way the call
    // ends.
    s = {};
    if (index < 0 || static_cast<size_t>(index) >= list.size() || list[index] != &item) return;
    // Swap-remove keeps removal cheap when many objects hide at once.
    T* last = list.back();
    list[index] = last;
    list.pop_back();
    // When the item was itself the last entry, its slot must stay cleared.
    if (last != &item) (last->*slot).index = index;
}

void RenderService::Add(Renderer& renderer) { AddTo(_renderers, renderer, &Renderer::_renderSlot); }
void RenderService::Remove(Renderer& renderer) { RemoveFrom(_renderers, renderer, &Renderer::_renderSlot); }
void RenderService::Add(TrailRenderer& trail) { AddTo(_trails, trail, &TrailRenderer::_trailSlot); }
void RenderService::Remove(TrailRenderer& trail) { RemoveFrom(_trails, trail, &TrailRenderer::_trailSlot); }
void RenderService::Add(ParticleSystem& system) {
    AddTo(_particleSystems, system, &ParticleSystem::_renderSlot);
}
void RenderService::Remove(ParticleSystem& system) {
    RemoveFrom(_particleSystems, system, &ParticleSystem::_renderSlot);
}
void RenderService::Add(Light& light) { AddTo(_lights, light, &Light::_renderSlot); }
void RenderService::Remove(Light& light) { RemoveFrom(_lights, light, &Light::_renderSlot); }

void RenderService::LateUpdate(float dt) {
    // The clock moves first because the trails below are advanced to its new value, not by dt.
    _clock += dt;
    // Snapshots: a particle system is plain data, but keep the loop safe
    // should advancing one ever change the lists.
    const std::vector<ParticleSystem*> systems = _particleSystems;
    // IsPlaying matters for a non-looping system that has stopped emitting and was then cleared:
    // it is no longer alive, but needs one more Advance to drop its playing flag.
    for (ParticleSystem* p : systems)
        if (p->IsAlive() || p->IsPlaying()) p->Advance(dt);
    const std::vector<TrailRenderer*> trails = _trails;
    for (TrailRenderer* t : trails) t->Advance(_clock);
}

std::vector<Renderer*> RenderService::VisibleRenderers() const {
    std::vector<Renderer*> out;
    for (Renderer* r : _renderers)
        if (r->IsVisible()) out.push_back(r);
    return out;
}

// The map key is the id of the mesh found, and its sorting gives the batches their order. A mesh
// without visible renderers gets no batch.
std::vector<MeshBatch> RenderService::MeshBatches() const {
    std::map<std::string, MeshBatch, std::less<>> byId;
    for (Renderer* r : _renderers) {
        auto* m = ComponentCast::To<MeshRenderer>(r);
        if (!m || !m->IsVisible()) continue;
        const Mesh* mesh = m->GetMesh();
        if (!mesh) continue;
        MeshBatch& batch = byId[mesh->id];
        batch.mesh = mesh;
        batch.renderers.push_back(m);
    }
    std::vector<MeshBatch> out;
    for (auto& [id, batch] : byId) out.push_back(std::move(batch));
    return out;
}

// With several directional lights, list order decides, and a removal can change it: taking A out
// of A, B, C makes C the main light, not B.
Light* RenderService::MainLight() const {
    for (Light* l : _lights)
        if (l->type == LightType::Directional && l->IsAlive()) return l;
    for (Light* l : _lights)
        if (l->IsAlive()) return l;
    return nullptr;
}

}  // namespace engine
