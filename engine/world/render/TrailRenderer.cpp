/*
 * Keeps a time-ordered queue of world positions: new points join at the back and expired ones
 * leave from the front. Enabling adds the trail to the current render service; disabling,
 * destroying and destruction take it out through the service held in its slot.
 */
#include "engine/world/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/world/render/RenderService.h"

namespace engine {

ENGINE_REGISTER_TYPE(TrailRenderer)

TrailRenderer::~TrailRenderer() { UnregisterTrail(); }

void TrailRenderer::Advance(double clock) {
    while (!_points.empty() && clock - _points.front().time >= static_cast<double>(time)) _points.pop_front();
    // Expiry has already run, so a trail that stops emitting still shrinks away.
    if (!emitting || time <= 0) return;
    const Vector3 p = GetTransform().Position();
    if (_points.empty() || glm::distance(_points.back().position, p) >= minVertexDistance) _points.push_back({p, clock});
}

Bounds TrailRenderer::WorldBounds() const {
    if (_points.empty()) return Renderer::WorldBounds();
    Bounds b{_points.front().position, _points.front().position};
    for (const TrailPoint& p : _points) b.Encapsulate(p.position);
    // Points mark the strip's centre line, so the box grows by half the wider end.
    b.Expand(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    RenderService::Current().Add(*this);
}

void TrailRenderer::OnDisable() {
    UnregisterTrail();
    Renderer::OnDisable();
}

void TrailRenderer::OnDestroy() {
    UnregisterTrail();
    Renderer::OnDestroy();
}

void TrailRenderer::UnregisterTrail() {
    if (_trailSlot.service) _trailSlot.service->Remove(*this);
}

}  // namespace engine
