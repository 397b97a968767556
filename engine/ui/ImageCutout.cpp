/*
 * Find projects the cutout image's rect into the space of the image that refers to it and stores
 * an axis-aligned bound, a shape and a corner radius. SpanAt then turns a height into the open
 * stretch between two x values, and Contains tests a point against that stretch, so both agree on
 * the same edge.
 */
#include "engine/ui/ImageCutout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine {

bool ImageCutout::Find(Image& image, ImageCutout& out) {
    Image* hole = image.cutout.Get();
    if (!hole || hole == &image || !hole->GetGameObject().IsActiveInHierarchy()) return false;
    RectTransform* holeRect = hole->GetRectTransform();
    if (!holeRect) return false;
    const Transform& space = image.GetTransform();
    // The bounds start inside out, so the first corner replaces both ends. A rotated hole yields
    // the box around its corners.
    Rect bounds{{1e30f, 1e30f}, {-1e30f, -1e30f}};
    for (const Vector3& corner : holeRect->WorldCorners()) {
        const Vector3 p = space.InverseTransformPoint(corner);
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    const Vector2 size = bounds.Size();
    // Both sides must be positive because SpanAt divides by half the height.
    if (!(size.x > 0 && size.y > 0) || !std::isfinite(size.x) || !std::isfinite(size.y))
        return false;
    out.bounds = bounds;
    out.shape = hole->icon == "circle" || hole->icon == "ring" ? Shape::Ellipse : Shape::Box;
    // The rounding follows the hole's scale into this image's space.
    const Vector2 own = holeRect->GetRect().Size();
    // A rect 100 wide that spans 50 here gives 0.5, so a radius of 20 becomes 10.
    const float k = own.x > 0 ? size.x / own.x : 1;
    float radius = hole->cornerRadius * k;
    if (hole->icon == "roundedBox" && radius <= 0) radius = 0.2f * std::min(size.x, size.y);
    out.cornerRadius = std::clamp(radius, 0.0f, 0.5f * std::min(size.x, size.y));
    return true;
}

bool ImageCutout::SpanAt(float y, float& xMin, float& xMax) const {
    if (y < bounds.min.y || y > bounds.max.y) return false;
    const Vector2 half = bounds.Size() * 0.5f, center = bounds.Center();
    float inset = 0;
    if (shape == Shape::Ellipse) {
        const float dy = (y - center.y) / half.y;
        // With half extents 50 by 20, a row 12 off centre has dy 0.6, so the inset is 50 * (1 -
        // 0.8) = 10.
        inset = half.x * (1 - std::sqrt(std::max(0.0f, 1 - dy * dy)));
    } else if (cornerRadius > 0) {
        // Inside a corner's band the edge follows the quarter circle.
        const float r = cornerRadius;
        // Positive only within r of the top or bottom edge; the straight middle keeps inset 0.
        const float intoCorner = std::max(y - (bounds.max.y - r), (bounds.min.y + r) - y);
        if (intoCorner > 0) inset = r - std::sqrt(std::max(0.0f, r * r - intoCorner * intoCorner));
    }
    xMin = bounds.min.x + inset;
    xMax = bounds.max.x - inset;
    return true;
}

bool ImageCutout::Contains(const Vector2& local) const {
    float xMin = 0, xMax = 0;
    return SpanAt(local.y, xMin, xMax) && local.x >= xMin && local.x <= xMax;
}

}  // namespace engine
