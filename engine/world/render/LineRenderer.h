#pragma once
#include <vector>

#include "engine/world/render/Renderer.h"

namespace engine {

// A flat strip through a list of points (the quest guide line, a bow's rope).
class LineRenderer : public Renderer {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    // With false the points are in the object's local space.
    bool useWorldSpace = true;
    // Joins the last point back to the first.
    bool loop = false;

    static void Reflect(TypeBuilder& t) {
        Renderer::Reflect(t);
        t.Field("positions", &LineRenderer::positions)
            .Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("startColor", &LineRenderer::startColor)
            .Field("endColor", &LineRenderer::endColor)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace)
            .Field("loop", &LineRenderer::loop);
    }

    int PositionCount() const { return static_cast<int>(positions.size()); }
    // New points are at the origin; a negative count is refused.
    void SetPositionCount(int count);
    // Out-of-range indices are refused with an error line and change nothing.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    void SetWidth(float width) { startWidth = endWidth = width; }
    // The points in world space, whichever space they are kept in.
    std::vector<Vector3> WorldPositions() const;
    Bounds WorldBounds() const override;
};

}  // namespace engine
