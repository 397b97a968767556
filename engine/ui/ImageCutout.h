#pragma once
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Image;

// The hole an image leaves open where its cutout image lies: the cutout's
// rect, in the image's local space, in the cutout's shape (an ellipse for the
// "circle" and "ring" icons, a box with the cutout's corner rounding
// otherwise). The dark overlay of a tutorial is drawn, and hit, everywhere
// but here.
class ImageCutout {
public:
    enum class Shape { Ellipse, Box };

    Shape shape = Shape::Box;
    // The hole's bounds in the image's local space.
    Rect bounds;
    // Corner radius of a box, in the image's local units.
    float cornerRadius = 0;

    // The hole of image; false when it has no cutout, or the cutout is not
    // active, or has no rect.
    static bool Find(Image& image, ImageCutout& out);

    // The hole's horizontal extent at local height y; false where y misses it.
    bool SpanAt(float y, float& xMin, float& xMax) const;
    bool Contains(const Vector2& local) const;
};

}  // namespace engine
