/*
 * Turns anchors, pivot and size delta into a local rect, and that rect into a transform position.
 * GetRect climbs through the parents on every call, so a parent's new size shows in its children
 * at once, while positions reach the transform only through Apply. Apply also compares the
 * transform with what it wrote last, which turns outside moves into changes of anchoredPosition.
 * Screen tests take one of two paths, depending on whether the root canvas is an overlay.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Canvas.h"

namespace engine {

ENGINE_REGISTER_TYPE(RectTransform)

namespace {

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Whether p lies inside the convex quad (either winding).
bool IsInsideQuad(const std::array<Vector2, 4>& q, const Vector2& p) {
    // Each cross product tells which side of an edge p is on. A zero sets neither flag, so a point
    // on the border counts as inside.
    bool hasPositive = false, hasNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
        hasPositive |= c > 0;
        hasNegative |= c < 0;
    }
    return !(hasPositive && hasNegative);
}

}  // namespace

void RectTransform::Reflect(TypeBuilder& t) {
    t.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = GetTransform().Parent();
    return parent ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    // The walk goes on past the first canvas found, so the last one kept is the outermost.
    Canvas* root = nullptr;
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (Canvas* c = t->GetGameObject().GetComponent<Canvas>()) root = c;
    return root;
}

Rect RectTransform::GetRect() const {
    Vector2 size;
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (canvas && canvas->IsRootCanvas()) {
        size = canvas->IsOverlay() ? canvas->SizeInUnits() : sizeDelta;
    } else {
        const RectTransform* parent = ParentRect();
        const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2{0, 0};
        // In a parent 800 wide, anchors at 0.25 and 0.75 span 400, and a size delta of -20 makes
        // the rect 380 wide.
        size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    }
    Rect r;
    // The pivot is the local origin: width 380 with pivot 0.5 runs from -190 to 190.
    r.min = -pivot * size;
    r.max = r.min + size;
    return r;
}

Vector2 RectTransform::LocalPivotPosition() const {
    const RectTransform* parent = ParentRect();
    const Rect parentRect = parent ? parent->GetRect() : Rect{};
    // With split anchors the reference point lies between them at the pivot's fraction, so pivot 0
    // measures from anchorMin and pivot 1 from anchorMax.
    const Vector2 anchorPoint = glm::mix(anchorMin, anchorMax, pivot);
    return parentRect.min + parentRect.Size() * anchorPoint + anchoredPosition;
}

void RectTransform::SetLocalPivotPosition(const Vector2& parentLocal) {
    // The anchor part is the same before and after, so adding the difference moves the pivot
    // exactly by it.
    anchoredPosition += parentLocal - LocalPivotPosition();
}

void RectTransform::SetSize(const Vector2& size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent ? parent->GetRect().Size() : Vector2{0, 0};
    // Solves GetRect's sum for the delta: size 300 over an anchor span of 400 gives -100. Later
    // changes of the parent's size still stretch the rect.
    sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

void RectTransform::SetAnchorsAndSize(const Vector2& anchor, const Vector2& size) {
    anchorMin = anchor;
    anchorMax = anchor;
    sizeDelta = size;
}

void RectTransform::Apply() {
    Transform& t = GetTransform();
    const Vector3 current = t.LocalPosition();
    const Vector2 local{current.x, current.y};
    // Someone moved the transform since the last layout: keep that move.
    if (_isApplied && local != _appliedLocal) anchoredPosition += local - _appliedLocal;

    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (canvas && canvas->IsRootCanvas()) {
        if (canvas->IsOverlay()) canvas->ApplyScreen();
        // A root canvas is not placed by anchors. Clearing the flag keeps an old _appliedLocal
        // from being read as a move if this rect is later placed under a parent.
        _isApplied = false;
        return;
    }
    const Vector2 target = LocalPivotPosition();
    // Z is passed through, since the layout only decides x and y.
    if (target != local) t.SetLocalPosition({target.x, target.y, current.z});
    // The reference for the next Apply: if 30 is stored and a tween moves x to 42, the next call
    // adds 12 to anchoredPosition.
    _appliedLocal = target;
    _isApplied = true;
}

void RectTransform::ApplyChain() {
    std::vector<RectTransform*> chain;
    // Gathered from this rect upwards, then applied in reverse, so ancestors are settled before
    // their descendants. The chain ends at the first parent without a rect transform.
    for (RectTransform* r = this; r; r = r->ParentRect()) chain.push_back(r);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->Apply();
}

Vector3 RectTransform::LocalToWorld(const Vector2& local) {
    return GetTransform().TransformPoint({local.x, local.y, 0});
}

std::array<Vector3, 4> RectTransform::WorldCorners() {
    const Rect r = GetRect();
    return {LocalToWorld(r.min), LocalToWorld({r.min.x, r.max.y}), LocalToWorld(r.max),
            LocalToWorld({r.max.x, r.min.y})};
}

bool RectTransform::ScreenPointToLocal(const Vector2& screen, Vector2& local) {
    const Canvas* canvas = RootCanvas();
    if (!canvas || !canvas->IsOverlay()) return false;
    // In an overlay canvas world units are screen pixels, so the screen point can go straight
    // through the inverse transform.
    const Vector3 p = GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(const Vector2& screen) {
    const Canvas* canvas = RootCanvas();
    if (!canvas) return false;
    if (canvas->IsOverlay()) {
        Vector2 local;
        return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
    }
    // Other canvases are tested on screen by their projected corners, which need not form a
    // rectangle. If one corner cannot be projected, the point counts as a miss.
    const std::array<Vector3, 4> corners = WorldCorners();
    std::array<Vector2, 4> onScreen;
    for (size_t i = 0; i < 4; ++i)
        if (!Canvas::WorldToScreen(corners[i], onScreen[i])) return false;
    return IsInsideQuad(onScreen, screen);
}

}  // namespace engine
