/*
 * Supplies an image's fill fraction, its list of icon names and its hit test around a cutout, and
 * checks the icon and fill method on waking.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/ImageCutout.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Image)

void Image::Reflect(TypeBuilder& t) {
    Graphic::Reflect(t);
    t.Field("icon", &Image::icon)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("cutout", &Image::cutout);
}

float Image::ShownFraction() const {
    if (fillMethod == FillMethod::None) return 1;
    // NaN and infinity show nothing; clamping NaN would let it through.
    return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
}

const std::vector<std::string>& Image::KnownIcons() {
    // Built once on the first call and shared, so the returned reference stays valid.
    static const std::vector<std::string> names = {
        "circle", "ring",   "roundedBox", "coin",  "wood",      "stone",    "heart",   "gear",
        "arrow",  "arrowUp", "arrowDown", "arrowLeft", "arrowRight", "star", "check", "cross",
        "plus",   "minus",  "gem",        "shield", "sword",     "house",    "person",  "lock",
        "plank"};
    return names;
}

bool Image::IsKnownIcon(const std::string& name) {
    const auto& names = KnownIcons();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool Image::IsRaycastLocationValid(const Vector2& screen) {
    ImageCutout hole;
    // Without a usable cutout the whole rect is hit.
    if (!cutout || !ImageCutout::Find(*this, hole)) return true;
    RectTransform* rect = GetRectTransform();
    Vector2 local;
    // If the point cannot be mapped into the rect, the hole is disregarded and the touch counts as
    // a hit.
    if (!rect || !rect->ScreenPointToLocal(screen, local)) return true;
    return !hole.Contains(local);
}

void Image::Awake() {
    // An unknown icon is only reported; the name is kept. An empty one is valid and passes
    // silently.
    if (!icon.empty() && !IsKnownIcon(icon))
        Log::Warning("Image '" + Name() + "': unknown icon '" + icon + "'; drawn as a plain rectangle");
    const int method = static_cast<int>(fillMethod);
    // The range test relies on Radial360 being the last enumerator; a method added after it would
    // be rejected here. Falling back to None makes ShownFraction return 1.
    if (method < 0 || method > static_cast<int>(FillMethod::Radial360)) {
        Log::Error("Image '" + Name() + "': unknown fill method " + std::to_string(method) + "; not filled");
        fillMethod = FillMethod::None;
    }
}

}  // namespace engine
