#pragma once
#include <span>

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned box in some space (a mesh's own, or the world).
struct Bounds {
    Vector3 min{0, 0, 0};
    Vector3 max{0, 0, 0};

    static Bounds FromCenterExtents(const Vector3& center, const Vector3& extents) {
        return {center - extents, center + extents};
    }
    // The smallest box holding every point; a zero box at the origin for none.
    static Bounds FromPoints(std::span<const Vector3> points);

    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Size() const { return max - min; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    bool Contains(const Vector3& p) const;
    void Encapsulate(const Vector3& p);
    void Expand(float amount);
    // The box around this one after the matrix moved, turned and scaled it.
    Bounds Transformed(const Matrix4& matrix) const;
};

}  // namespace engine
