/*
 * Keeps a line's point list and derives its world-space points and bounds. Bad indices and counts
 * are logged with the object's name and leave the list alone. WorldBounds works from
 * WorldPositions, so it holds for points kept in either space.
 */
#include "engine/world/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(LineRenderer)

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        Log::Error("Line on " + Name() + ": point count " + std::to_string(count) + " refused");
        return;
    }
    // Shrinking drops points from the end; the ones kept hold their values.
    positions.resize(static_cast<size_t>(count), Vector3(0, 0, 0));
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("Line on " + Name() + ": no point " + std::to_string(index) + " (it has " +
                   std::to_string(PositionCount()) + ")");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("Line on " + Name() + ": no point " + std::to_string(index) + " (it has " +
                   std::to_string(PositionCount()) + ")");
        return Vector3(0, 0, 0);
    }
    return positions[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // A copy without the transform, as these points are in world space already.
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    const Transform& t = GetTransform();
    for (const Vector3& p : positions) out.push_back(t.TransformPoint(p));
    return out;
}

Bounds LineRenderer::WorldBounds() const {
    const std::vector<Vector3> points = WorldPositions();
    // FromPoints would give a zero box at the world origin, so a line without points uses the base
    // class's bounds.
    if (points.empty()) return Renderer::WorldBounds();
    Bounds b = Bounds::FromPoints(points);
    // Half the wider end on every side: widths 0.1 and 0.3 add 0.15.
    b.Expand(std::max(startWidth, endWidth) * 0.5f);
    return b;
}

}  // namespace engine
