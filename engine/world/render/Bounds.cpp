#include "engine/world/render/Bounds.h"

#include <cmath>

namespace engine {

Bounds Bounds::FromPoints(std::span<const Vector3> points) {
    if (points.empty()) return {};
    Bounds b{points[0], points[0]};
    for (const Vector3& p : points.subspan(1)) b.Encapsulate(p);
    return b;
}

bool Bounds::Contains(const Vector3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
}

void Bounds::Encapsulate(const Vector3& p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
}

void Bounds::Expand(float amount) {
    min -= Vector3(amount);
    max += Vector3(amount);
}

Bounds Bounds::Transformed(const Matrix4& matrix) const {
    // The centre moves with the matrix; the extents grow by the absolute
    // value of each axis column, which bounds every rotated corner.
    const Vector3 center = Vector3(matrix * Vector4(Center(), 1.0f));
    const Vector3 e = Extents();
    Vector3 extents{0, 0, 0};
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 column = Vector3(matrix[axis]);
        extents += glm::abs(column) * e[axis];
    }
    return FromCenterExtents(center, extents);
}

}  // namespace engine
