#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"

namespace engine {

ENGINE_REGISTER_TYPE(Image)

void Image::Reflect(TypeBuilder& t) {
    Graphic::Reflect(t);
    t.Field("icon", &Image::icon)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("cornerRadius", &Image::cornerRadius);
}

float Image::ShownFraction() const {
    if (fillMethod == FillMethod::None) return 1;
    return std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 0.0f;
}

const std::vector<std::string>& Image::KnownIcons() {
    static const std::vector<std::string> names = {
        "circle", "ring",   "roundedBox", "coin",  "wood",      "stone",    "heart",   "gear",
        "arrow",  "arrowUp", "arrowDown", "arrowLeft", "arrowRight", "star", "check", "cross",
        "plus",   "minus",  "gem",        "shield", "sword",     "house",    "person",  "lock"};
    return names;
}

bool Image::IsKnownIcon(const std::string& name) {
    const auto& names = KnownIcons();
    return std::find(names.begin(), names.end(), name) != names.end();
}

void Image::Awake() {
    if (!icon.empty() && !IsKnownIcon(icon))
        Log::Warning("Image '" + Name() + "': unknown icon '" + icon + "'; drawn as a plain rectangle");
    const int method = static_cast<int>(fillMethod);
    if (method < 0 || method > static_cast<int>(FillMethod::Radial360)) {
        Log::Error("Image '" + Name() + "': unknown fill method " + std::to_string(method) + "; not filled");
        fillMethod = FillMethod::None;
    }
}

}  // namespace engine
