/*
 * Holds the screen size and the world-to-screen projection per runtime, and works out the scale,
 * size and placement of overlay canvases from the screen size. ApplyScreen writes the result into
 * the transform of an overlay root; world-space and nested canvases keep theirs. Awake repairs
 * unusable settings, while enabling and disabling mark the registry changed so that its list of
 * roots follows.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/CanvasEventSystem.h"
#include "engine/ui/CanvasRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Canvas)

namespace {

struct CanvasScreenState {
    Vector2 size{1920, 1080};
    Canvas::WorldToScreenFunction worldToScreen;
};

CanvasScreenState& State() {
    return Runtime::Current().Local<CanvasScreenState>();
}

const Vector2 kDefaultReference{1080, 1920};

// NaN and infinity fail too, so ScaleFactor divides and takes logarithms of finite, positive
// numbers only.
bool IsValidSize(const Vector2& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && v.x >= 1 && v.y >= 1;
}

}  // namespace

void Canvas::Reflect(TypeBuilder& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

void Canvas::SetScreenSize(const Vector2& size) {
    if (!IsValidSize(size)) {
        Log::Error("Canvas: screen size " + std::to_string(size.x) + " x " +
                   std::to_string(size.y) + " refused; keeping the previous size");
        return;
    }
    State().size = size;
}

Vector2 Canvas::ScreenSize() {
    return State().size;
}

void Canvas::SetWorldToScreen(WorldToScreenFunction function) {
    State().worldToScreen = std::move(function);
}

bool Canvas::WorldToScreen(const Vector3& world, Vector2& screen) {
    // With no projection installed this is false and screen stays untouched.
    const auto& f = State().worldToScreen;
    return f && f(world, screen);
}

float Canvas::ScaleFactor() const {
    if (!IsOverlay()) return 1;
    // Checked again although Awake repairs it, because the field is public and can change later.
    const Vector2 reference =
        IsValidSize(referenceResolution) ? referenceResolution : kDefaultReference;
    const Vector2 screen = ScreenSize();
    const float match =
        std::isfinite(matchWidthOrHeight) ? std::clamp(matchWidthOrHeight, 0.0f, 1.0f) : 0.5f;
    // Blend in log space, so halving one side and doubling the other cancel.
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 1920 x 1080 screen on a 1080 x 1920 reference gives logarithms of about 0.83 and -0.83; a
    // match of 0.5 blends them to 0, so the scale is 1. A match of 0 would give about 1.78, the
    // width ratio.
    return std::exp2(Lerp(logWidth, logHeight, match));
}

Vector2 Canvas::SizeInUnits() const {
    if (IsOverlay()) return ScreenSize() / ScaleFactor();
    const RectTransform* rect = GetRectTransform();
    return rect ? rect->sizeDelta : Vector2{0, 0};
}

bool Canvas::IsRootCanvas() const {
    // Starts at the parent so the canvas does not find itself. An outer canvas counts whether or
    // not it is enabled.
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
        if (t->GetGameObject().GetComponent<Canvas>()) return false;
    return true;
}

RectTransform* Canvas::GetRectTransform() const {
    return GetGameObject().GetComponent<RectTransform>();
}

void Canvas::ApplyScreen() {
    if (!IsOverlay() || !IsRootCanvas()) return;
    Transform& t = GetTransform();
    const RectTransform* rect = GetRectTransform();
    // The transform sits at the pivot: 0.5, 0.5 on a 1920 x 1080 screen means pixel 960, 540.
    const Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
    const Vector2 screen = ScreenSize();
    const float scale = ScaleFactor();
    // World coordinates of the tree become screen pixels.
    const Vector3 position{pivot.x * screen.x, pivot.y * screen.y, 0};
    Vector3 parentScale{1, 1, 1};
    if (t.Parent()) parentScale = t.Parent()->LossyScale();
    // A parent axis scaled to almost zero counts as 1, which keeps the division finite.
    const auto safe = [](float v) { return std::abs(v) > 1e-6f ? v : 1.0f; };
    // Dividing cancels the parent's scale: a scale of 2 under a parent of 0.5 becomes a local 4,
    // which is 2 in the world.
    const Vector3 localScale{scale / safe(parentScale.x), scale / safe(parentScale.y),
                             1 / safe(parentScale.z)};
    if (t.LocalScale() != localScale) t.SetLocalScale(localScale);
    if (t.Rotation() != IdentityRotation()) t.SetRotation(IdentityRotation());
    if (glm::length(t.Position() - position) > 1e-3f) t.SetPosition(position);
}

const std::vector<Canvas*>& Canvas::RootCanvasesInDrawOrder() {
    // A shared empty list, so the function can return a reference even when no runtime exists.
    static const std::vector<Canvas*> kNone;
    if (!Runtime::HasCurrent()) return kNone;
    return CanvasRegistry::Current().RootCanvasesInDrawOrder();
}

void Canvas::Awake() {
    if (!IsValidSize(referenceResolution)) {
        Log::Error("Canvas '" + Name() +
                   "': reference resolution must be at least 1 x 1; using 1080 x 1920");
        referenceResolution = kDefaultReference;
    }
    if (renderMode != RenderMode::ScreenSpaceOverlay && renderMode != RenderMode::WorldSpace) {
        Log::Error("Canvas '" + Name() + "': unknown render mode; using the screen overlay");
        renderMode = RenderMode::ScreenSpaceOverlay;
    }
    if (!GetRectTransform()) GetGameObject().AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
    // Called for its side effect: it creates the event system if this runtime has none yet.
    CanvasEventSystem::Current();
    CanvasRegistry::Current().MarkChanged();
    // Laid out afresh wherever it went while disabled.
    _laidOut.Clear();
}

void Canvas::OnDisable() {
    CanvasRegistry::Current().MarkChanged();
}

}  // namespace engine
