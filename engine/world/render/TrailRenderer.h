#pragma once
#include <deque>

#include "engine/world/render/Renderer.h"

namespace engine {

// One recorded point of a trail and the render clock time it was laid.
struct TrailPoint {
    Vector3 position{0, 0, 0};
    double time = 0;
};

// A fading strip behind a moving object (a sword swing). While emitting, the
// render service lays a point each frame the object moved at least
// `minVertexDistance`; points older than `time` seconds go.
class TrailRenderer : public Renderer {
public:
    float time = 0.5f;
    float startWidth = 0.2f;
    float endWidth = 0;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    ~TrailRenderer() override;

    static void Reflect(TypeBuilder& t) {
        Renderer::Reflect(t);
        t.Field("time", &TrailRenderer::time)
            .Field("startWidth", &TrailRenderer::startWidth)
            .Field("endWidth", &TrailRenderer::endWidth)
            .Field("startColor", &TrailRenderer::startColor)
            .Field("endColor", &TrailRenderer::endColor)
            .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
            .Field("emitting", &TrailRenderer::emitting);
    }

    // Oldest first.
    const std::deque<TrailPoint>& Points() const { return _points; }
    int PositionCount() const { return static_cast<int>(_points.size()); }
    void Clear() { _points.clear(); }
    // Drops expired points and, while emitting, lays the object's position.
    void Advance(double clock);
    Bounds WorldBounds() const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class RenderService;
    void UnregisterTrail();

    std::deque<TrailPoint> _points;
    RenderSlot _trailSlot;
};

}  // namespace engine
