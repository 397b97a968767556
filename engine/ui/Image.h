#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace engine {

class TypeBuilder;

// A coloured rectangle or procedural icon, optionally filled only partly
// (progress bars, radial timers).
class Image : public Graphic {
public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };

    // A procedural picture drawn in the rect (see KnownIcons); empty draws
    // a plain rectangle.
    std::string icon;
    FillMethod fillMethod = FillMethod::None;
    // Fraction shown, 0..1.
    float fillAmount = 1;
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from
    // the bottom, 1 from the top. Radial: 0 starts at the top, 1 at the right,
    // 2 at the bottom, 3 at the left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Corner rounding of plain rectangles, in canvas units.
    float cornerRadius = 0;
    // A hole: with an active cutout image, this image is drawn and hit only
    // outside that image's rect and shape (ImageCutout). The cutout image is
    // usually transparent; moving and scaling it moves and sizes the hole.
    Ref<Image> cutout;

    static void Reflect(TypeBuilder& t);

    // Touches in the hole pass through to what lies below.
    bool IsRaycastLocationValid(const Vector2& screen) override;

    // fillAmount clamped to 0..1 (1 without a fill method).
    float ShownFraction() const;
    // The icon names the drawer knows.
    static const std::vector<std::string>& KnownIcons();
    static bool IsKnownIcon(const std::string& name);

protected:
    void Awake() override;
};

}  // namespace engine
