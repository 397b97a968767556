#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Canvas;
class TypeBuilder;

// An axis-aligned rectangle in canvas units.
struct Rect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The rectangle of a user-interface object, placed inside its parent's rect
// by anchors (fractions of the parent rect), a pivot (fraction of its own
// rect), a position of the pivot relative to the anchors and a size added to
// the anchors' span. Parenting, rotation and scale come from the object's
// Transform: the rect lives in the transform's local space, and the canvas
// lays its tree out by writing each transform's local position. Moving the
// transform directly (a tween, a script) moves the anchored position along.
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};

    static void Reflect(TypeBuilder& t);

    // The rect in the object's local space, relative to its pivot.
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    // The parent's rect transform, or null at the top of a canvas tree.
    RectTransform* ParentRect() const;
    // The outermost canvas this object belongs to (itself included), or null.
    Canvas* RootCanvas() const;

    // Where the pivot belongs in the parent's local space.
    Vector2 LocalPivotPosition() const;
    // Sets the anchored position so the pivot lands at a point of the parent's space.
    void SetLocalPivotPosition(const Vector2& parentLocal);
    // Sets the size delta so that the rect gets the given size with its anchors.
    void SetSize(const Vector2& size);
    // Both anchors at the same point and the given size.
    void SetAnchorsAndSize(const Vector2& anchor, const Vector2& size);

    // Writes the transform's local position from the anchors (this object
    // only; see LayoutRebuilder for whole trees). First takes over any move
    // made to the transform since the last write.
    void Apply();
    // Applies every rect transform from the canvas root down to this one.
    void ApplyChain();

    // The corners in world space (screen pixels for overlay canvases):
    // bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> WorldCorners();
    // A local point of the rect in world space.
    Vector3 LocalToWorld(const Vector2& local);
    // The local point under a screen point; false when the canvas cannot map
    // it (no canvas, or a world-space canvas seen edge on / without camera).
    bool ScreenPointToLocal(const Vector2& screen, Vector2& local);
    // Whether the screen point lies on the rect.
    bool ContainsScreenPoint(const Vector2& screen);

private:
    Vector2 _appliedLocal{0, 0};
    bool _isApplied = false;
};

}  // namespace engine
