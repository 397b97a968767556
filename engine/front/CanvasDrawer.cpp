/*
 * Draws the user interface canvases into an ImGui draw list, once per call of the hook registered
 * at the end. Draw sets the screen size and the camera projection, rebuilds the layouts and walks
 * each root canvas; DrawTree then paints an object's images and texts before its children. Shapes
 * are computed in an element's local units and pass through ElementSpace, which turns them into
 * ImGui display coordinates. Painter adds a unit square on top of that, in which the icons are
 * described. The canvas setup has to come before the walk, since mapping and rects depend on it.
 */
#include "engine/front/CanvasDrawer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/front/FrontEndHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageCutout.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/camera/Camera.h"

namespace engine::front {

namespace {

constexpr float kPi = 3.14159265358979f;

ImU32 ToU32(const Color& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, c.w)); }
// Factors above 1 lighten and are capped per channel, so 0.9 at 1.3 gives 1 and not 1.17. Alpha is
// left alone.
Color Shade(const Color& c, float f) { return {std::min(1.0f, c.x * f), std::min(1.0f, c.y * f), std::min(1.0f, c.z * f), c.w}; }

bool ProjectWithMainCamera(const Vector3& world, Vector2& screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return false;
    const Vector3 p = camera->WorldToScreenPoint(world);
    // A point at or behind the camera plane has no usable screen position. The negated test also
    // refuses a NaN depth.
    if (!(p.z > 0)) return false;
    screen = {p.x, p.y};
    return true;
}

// Maps local points of one element to ImGui coordinates.
class ElementSpace {
public:
    // Keeps a reference to the rect, so it must not outlive the element being drawn; DrawTree
    // makes one per object on the stack.
    ElementSpace(RectTransform& rect, bool isOverlay, Vector2 screenSize, Vector2 toDisplay)
        : _rect(rect), _isOverlay(isOverlay), _screen(screenSize), _k(toDisplay) {}

    // For an overlay the world position already is the screen position; otherwise the canvas
    // projects it and may fail, and then out is not written. Screen y grows upwards and ImGui y
    // downwards, hence the flip: on a screen 500 high with a scale of 2, the point (100, 400)
    // becomes (200, 200).
    bool Map(const Vector2& local, ImVec2& out) const {
        const Vector3 world = _rect.LocalToWorld(local);
        Vector2 screen{world.x, world.y};
        if (!_isOverlay && !Canvas::WorldToScreen(world, screen)) return false;
        out = ImVec2(screen.x * _k.x, (_screen.y - screen.y) * _k.y);
        return true;
    }
    // Display pixels per local unit, measured upwards at a point.
    float PixelsPerUnit(const Vector2& at) const {
        // Measured by mapping a second point one unit higher, so canvas scale and camera distance
        // are both included. Returns 0 when either point cannot be mapped, which makes DrawText
        // skip the element.
        ImVec2 a, b;
        if (!Map(at, a) || !Map(at + Vector2{0, 1}, b)) return 0;
        return std::hypot(b.x - a.x, b.y - a.y);
    }

private:
    RectTransform& _rect;
    bool _isOverlay;
    Vector2 _screen, _k;
};

// Draws shapes in a unit square (u right, v up) centred in a rect.
class Painter {
public:
    // The square takes the shorter side of the rect, so icons are not stretched: a rect of 200 by
    // 100 gets a square of 100 with 50 units free on the left and right.
    Painter(ImDrawList& list, const ElementSpace& space, const Rect& r) : _list(list), _space(space) {
        _side = std::min(r.Size().x, r.Size().y);
        _center = r.Center();
    }
    float Side() const { return _side * _space.PixelsPerUnit(_center); }

    void Poly(std::initializer_list<Vector2> uv, const Color& c) { Poly(std::vector<Vector2>(uv), c); }
    // ImGui fills the points as one convex shape, so a concave figure has to be split into several
    // calls. If one corner cannot be mapped the whole shape is dropped.
    void Poly(const std::vector<Vector2>& uv, const Color& c) {
        std::vector<ImVec2> points;
        if (!MapAll(uv, points)) return;
        _list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), ToU32(c));
    }
    void Circle(Vector2 c, float r, const Color& color) { Poly(CirclePoints(c, r, 0, 2 * kPi), color); }
    // The centre goes in front of the arc points to close the wedge. The shape stays convex only
    // for a sweep of up to half a turn.
    void Pie(Vector2 c, float r, float from, float to, const Color& color) {
        std::vector<Vector2> p = CirclePoints(c, r, from, to);
        p.insert(p.begin(), c);
        Poly(p, color);
    }
    // Thickness is a fraction of the square's side, like the coordinates, and is converted to
    // pixels here: 0.1 on a side of 60 pixels draws 6 pixels.
    void Line(std::initializer_list<Vector2> uv, float thickness, const Color& c, bool isClosed = false) {
        std::vector<ImVec2> points;
        if (!MapAll(std::vector<Vector2>(uv), points)) return;
        _list.AddPolyline(points.data(), static_cast<int>(points.size()), ToU32(c),
                          isClosed ? ImDrawFlags_Closed : ImDrawFlags_None, thickness * Side());
    }
    void Ring(Vector2 c, float r, float thickness, const Color& color) {
        std::vector<ImVec2> points;
        if (!MapAll(CirclePoints(c, r, 0, 2 * kPi), points)) return;
        _list.AddPolyline(points.data(), static_cast<int>(points.size()), ToU32(color), ImDrawFlags_Closed,
                          thickness * Side());
    }

private:
    static std::vector<Vector2> CirclePoints(Vector2 c, float r, float from, float to) {
        // A full circle gets 32 segments and smaller arcs their share, with at least 3: half a
        // turn takes 16 segments and therefore 17 points.
        const int segments = std::max(3, static_cast<int>(std::ceil(32 * (to - from) / (2 * kPi))));
        std::vector<Vector2> p;
        for (int i = 0; i <= segments; ++i) {
            const float a = from + (to - from) * i / segments;
            p.push_back(c + Vector2{std::sin(a), std::cos(a)} * r);  // clockwise from the top
        }
        // After a full turn the last point lies on the first one again. It is removed because both
        // the polygon and the closed line join their ends themselves.
        if (to - from >= 2 * kPi - 1e-4f) p.pop_back();
        return p;
    }
    bool MapAll(const std::vector<Vector2>& uv, std::vector<ImVec2>& out) const {
        out.resize(uv.size());
        // The middle of the square is (0.5, 0.5): with a side of 100, u = 0.9 lands 40 units right
        // of the centre. On failure out is only partly filled, so callers must not use it.
        for (size_t i = 0; i < uv.size(); ++i)
            if (!_space.Map(_center + (uv[i] - Vector2{0.5f, 0.5f}) * _side, out[i])) return false;
        return true;
    }
    ImDrawList& _list;
    const ElementSpace& _space;
    float _side = 0;
    Vector2 _center{0, 0};
};

// Turns about the middle of the square. An arrow tip at (0.5, 0.95) is 0.45 above the middle; one
// turn makes that 0.45 to the right, giving (0.95, 0.5).
Vector2 Rotate(Vector2 uv, int quarterTurns) {
    Vector2 d = uv - Vector2{0.5f, 0.5f};
    for (int i = 0; i < quarterTurns; ++i) d = {d.y, -d.x};  // clockwise
    return d + Vector2{0.5f, 0.5f};
}

void DrawArrow(Painter& p, const Color& c, int turns) {
    p.Poly({Rotate({0.4f, 0.05f}, turns), Rotate({0.4f, 0.55f}, turns), Rotate({0.6f, 0.55f}, turns),
            Rotate({0.6f, 0.05f}, turns)}, c);
    p.Poly({Rotate({0.15f, 0.5f}, turns), Rotate({0.5f, 0.95f}, turns), Rotate({0.85f, 0.5f}, turns)}, c);
}

// Five points at radius 0.5 and, 36 degrees to either side of each, notches at radius 0.2. The
// right notch of one point is the left notch of the next, so collecting the right ones gives every
// inner corner once, in order, and they form the pentagon that fills the middle.
void DrawStar(Painter& p, const Color& c) {
    std::vector<Vector2> inner;
    for (int i = 0; i < 5; ++i) {
        const float a = 2 * kPi * i / 5, b = a + kPi / 5, before = a - kPi / 5;
        const Vector2 tip = Vector2{0.5f, 0.5f} + Vector2{std::sin(a), std::cos(a)} * 0.5f;
        const Vector2 right = Vector2{0.5f, 0.5f} + Vector2{std::sin(b), std::cos(b)} * 0.2f;
        const Vector2 left = Vector2{0.5f, 0.5f} + Vector2{std::sin(before), std::cos(before)} * 0.2f;
        p.Poly({left, tip, right}, c);
        inner.push_back(right);
    }
    p.Poly(inner, c);
}

void DrawGear(Painter& p, const Color& c) {
    for (int i = 0; i < 8; ++i) {
        const float a = 2 * kPi * i / 8;
        // d points outwards along the tooth and n is d turned a quarter clockwise, so n spans the
        // tooth's width, which narrows from 0.08 to 0.07 on each side.
        const Vector2 d{std::sin(a), std::cos(a)}, n{d.y, -d.x};
        const Vector2 o{0.5f, 0.5f};
        p.Poly({o + d * 0.3f - n * 0.08f, o + d * 0.5f - n * 0.07f, o + d * 0.5f + n * 0.07f, o + d * 0.3f + n * 0.08f},
               c);
    }
    // The disc reaches past the teeth's feet at 0.3 and so joins them. The hub is a darker disc
    // painted on top, not an opening.
    p.Circle({0.5f, 0.5f}, 0.36f, c);
    p.Circle({0.5f, 0.5f}, 0.14f, Shade(c, 0.55f));
}

// The procedural icons; false for a name the drawer does not know.
bool DrawIcon(const std::string& icon, Painter& p, const Color& c) {
    // Later shapes cover earlier ones, so the order of calls within an icon matters. Both shades
    // derive from the image's own colour, and tinting an image tints its whole icon.
    const Color dark = Shade(c, 0.7f), light = Shade(c, 1.3f);
    if (icon == "circle") {
        p.Circle({0.5f, 0.5f}, 0.5f, c);
    } else if (icon == "ring") {
        p.Ring({0.5f, 0.5f}, 0.42f, 0.12f, c);
    } else if (icon == "coin") {
        // The full dark disc stays visible only as a rim, 0.12 wide, around the smaller one.
        p.Circle({0.5f, 0.5f}, 0.5f, dark);
        p.Circle({0.5f, 0.5f}, 0.38f, c);
        p.Circle({0.4f, 0.62f}, 0.1f, light);
    } else if (icon == "wood") {
        p.Poly({{0.05f, 0.3f}, {0.05f, 0.7f}, {0.8f, 0.7f}, {0.8f, 0.3f}}, dark);
        p.Circle({0.8f, 0.5f}, 0.2f, light);
        p.Ring({0.8f, 0.5f}, 0.1f, 0.04f, dark);
    } else if (icon == "plank") {
        // Two sawn boards, one on the other, with their grain.
        p.Poly({{0.05f, 0.2f}, {0.05f, 0.45f}, {0.95f, 0.45f}, {0.95f, 0.2f}}, dark);
        p.Poly({{0.05f, 0.55f}, {0.05f, 0.8f}, {0.95f, 0.8f}, {0.95f, 0.55f}}, c);
        p.Line({{0.15f, 0.68f}, {0.6f, 0.68f}}, 0.04f, dark);
        p.Line({{0.3f, 0.32f}, {0.85f, 0.32f}}, 0.04f, Shade(c, 0.5f));
    } else if (icon == "stone") {
        p.Poly({{0.15f, 0.15f}, {0.05f, 0.5f}, {0.3f, 0.85f}, {0.7f, 0.9f}, {0.95f, 0.55f}, {0.8f, 0.12f}}, c);
        p.Poly({{0.3f, 0.7f}, {0.45f, 0.8f}, {0.6f, 0.72f}, {0.4f, 0.6f}}, light);
    } else if (icon == "heart") {
        p.Circle({0.3f, 0.64f}, 0.22f, c);
        p.Circle({0.7f, 0.64f}, 0.22f, c);
        p.Poly({{0.09f, 0.57f}, {0.5f, 0.08f}, {0.91f, 0.57f}, {0.5f, 0.7f}}, c);
    } else if (icon == "gear") {
        DrawGear(p, c);
    } else if (icon == "arrow" || icon == "arrowUp") {
        DrawArrow(p, c, 0);
    } else if (icon == "arrowRight") {
        DrawArrow(p, c, 1);
    } else if (icon == "arrowDown") {
        DrawArrow(p, c, 2);
    } else if (icon == "arrowLeft") {
        DrawArrow(p, c, 3);
    } else if (icon == "star") {
        DrawStar(p, c);
    } else if (icon == "check") {
        p.Line({{0.12f, 0.5f}, {0.4f, 0.22f}, {0.88f, 0.78f}}, 0.14f, c);
    } else if (icon == "cross") {
        p.Line({{0.15f, 0.15f}, {0.85f, 0.85f}}, 0.14f, c);
        p.Line({{0.15f, 0.85f}, {0.85f, 0.15f}}, 0.14f, c);
    } else if (icon == "plus") {
        p.Poly({{0.42f, 0.1f}, {0.42f, 0.9f}, {0.58f, 0.9f}, {0.58f, 0.1f}}, c);
        p.Poly({{0.1f, 0.42f}, {0.1f, 0.58f}, {0.9f, 0.58f}, {0.9f, 0.42f}}, c);
    } else if (icon == "minus") {
        p.Poly({{0.1f, 0.42f}, {0.1f, 0.58f}, {0.9f, 0.58f}, {0.9f, 0.42f}}, c);
    } else if (icon == "gem") {
        p.Poly({{0.5f, 0.05f}, {0.1f, 0.6f}, {0.3f, 0.85f}, {0.7f, 0.85f}, {0.9f, 0.6f}}, c);
        p.Poly({{0.3f, 0.85f}, {0.7f, 0.85f}, {0.6f, 0.6f}, {0.4f, 0.6f}}, light);
    } else if (icon == "shield") {
        p.Poly({{0.15f, 0.9f}, {0.85f, 0.9f}, {0.85f, 0.45f}, {0.5f, 0.05f}, {0.15f, 0.45f}}, c);
        p.Poly({{0.5f, 0.85f}, {0.8f, 0.85f}, {0.8f, 0.47f}, {0.5f, 0.12f}}, dark);
    } else if (icon == "sword") {
        p.Poly({{0.45f, 0.3f}, {0.45f, 0.85f}, {0.5f, 0.97f}, {0.55f, 0.85f}, {0.55f, 0.3f}}, light);
        p.Poly({{0.28f, 0.25f}, {0.28f, 0.32f}, {0.72f, 0.32f}, {0.72f, 0.25f}}, c);
        p.Poly({{0.46f, 0.05f}, {0.46f, 0.25f}, {0.54f, 0.25f}, {0.54f, 0.05f}}, dark);
    } else if (icon == "house") {
        p.Poly({{0.2f, 0.08f}, {0.2f, 0.55f}, {0.8f, 0.55f}, {0.8f, 0.08f}}, c);
        p.Poly({{0.08f, 0.55f}, {0.5f, 0.93f}, {0.92f, 0.55f}}, dark);
        p.Poly({{0.42f, 0.08f}, {0.42f, 0.32f}, {0.58f, 0.32f}, {0.58f, 0.08f}}, dark);
    } else if (icon == "person") {
        p.Circle({0.5f, 0.76f}, 0.16f, c);
        // Half a disc with its flat side down, spanning u 0.12 to 0.88 and reaching v 0.48.
        p.Pie({0.5f, 0.1f}, 0.38f, -kPi / 2, kPi / 2, c);
    } else if (icon == "lock") {
        // The bow is drawn first so that the body, whose top is at 0.5, hides its open ends at
        // 0.45.
        p.Line({{0.3f, 0.45f}, {0.3f, 0.7f}, {0.38f, 0.85f}, {0.5f, 0.9f}, {0.62f, 0.85f}, {0.7f, 0.7f}, {0.7f, 0.45f}},
               0.1f, dark);
        p.Poly({{0.18f, 0.05f}, {0.18f, 0.5f}, {0.82f, 0.5f}, {0.82f, 0.05f}}, c);
    } else {
        return false;
    }
    return true;
}

// The rect cut down to the shown part of a horizontal or vertical fill.
Rect FilledRect(const Image& image, Rect r) {
    // With x from 0 to 200 and a quarter shown, the result is 0 to 50, or 150 to 200 when filled
    // from the end. Other fill methods return the rect unchanged.
    const float f = image.ShownFraction();
    const bool isFromEnd = image.fillOrigin == 1;
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        const float w = r.Size().x * f;
        if (isFromEnd) r.min.x = r.max.x - w; else r.max.x = r.min.x + w;
    } else if (image.fillMethod == Image::FillMethod::Vertical) {
        const float h = r.Size().y * f;
        if (isFromEnd) r.min.y = r.max.y - h; else r.max.y = r.min.y + h;
    }
    return r;
}

// The point where a ray from the centre at angle a (clockwise from up) leaves the rect.
Vector2 RectEdgePoint(const Rect& r, float a) {
    const Vector2 d{std::sin(a), std::cos(a)}, half = r.Size() * 0.5f;
    // The distances along the ray to the vertical and the horizontal sides; the nearer one is
    // where it leaves. In a rect of 100 by 50 at 45 degrees they are about 70.7 and 35.4, so it
    // leaves through the top, 25 right of the centre. A ray parallel to a side gets a huge
    // distance instead of a division by zero.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return r.Center() + d * std::min(tx, ty);
}

void DrawRadial(ImDrawList& list, const ElementSpace& space, const Rect& r, const Image& image, const Color& c) {
    // The origin counts quarter turns clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. A
    // negative sweep runs anticlockwise from there.
    const float start = std::clamp(image.fillOrigin, 0, 3) * kPi / 2;
    const float sweep = image.ShownFraction() * 2 * kPi * (image.fillClockwise ? 1 : -1);
    // In proportion to 48 for a full turn, so a quarter fill takes 12 triangles.
    const int segments = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) / (2 * kPi) * 48)));
    ImVec2 center, previous;
    if (!space.Map(r.Center(), center) || !space.Map(RectEdgePoint(r, start), previous)) return;
    // A fan of thin triangles: each is convex even where the whole is not.
    for (int i = 1; i <= segments; ++i) {
        ImVec2 next;
        if (!space.Map(RectEdgePoint(r, start + sweep * i / segments), next)) return;
        list.AddTriangleFilled(center, previous, next, ToU32(c));
        previous = next;
    }
}

// A plain rect with a hole: the parts above and below the hole as whole
// rects, and beside it thin bands whose inner edges follow the hole's shape.
// Each band is a trapezoid, so every piece is convex. Anti-aliasing is off
// for the pieces, or their shared edges would show as faint lines.
void DrawWithHole(ImDrawList& list, const ElementSpace& space, const Rect& r,
                  const ImageCutout& hole, ImU32 color) {
    const auto quad = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        ImVec2 p[4];
        if (space.Map(a, p[0]) && space.Map(b, p[1]) && space.Map(c, p[2]) && space.Map(d, p[3]))
            list.AddQuadFilled(p[0], p[1], p[2], p[3], color);
    };
    // The hole is cut to the rect's height first, so a hole that sticks out above or below still
    // leaves bands inside the rect.
    const float top = std::min(hole.bounds.max.y, r.max.y),
                bottom = std::max(hole.bounds.min.y, r.min.y);
    const bool isOverlapping =
        top > bottom && hole.bounds.max.x > r.min.x && hole.bounds.min.x < r.max.x;
    // The flags belong to the shared draw list, so both ways out have to put them back, or later
    // shapes would lose their smooth edges.
    const ImDrawListFlags flags = list.Flags;
    list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    if (!isOverlapping) {
        quad(r.min, {r.min.x, r.max.y}, r.max, {r.max.x, r.min.y});
        list.Flags = flags;
        return;
    }
    if (top < r.max.y) quad({r.min.x, top}, {r.min.x, r.max.y}, r.max, {r.max.x, top});
    if (bottom > r.min.y) quad(r.min, {r.min.x, bottom}, {r.max.x, bottom}, {r.max.x, r.min.y});
    const float middle = hole.bounds.Center().x;
    const auto span = [&](float y, float& left, float& right) {
        // Where the shape has no width at this height, both edges meet at the hole's middle and
        // the two bands close up without a gap. Clamping keeps the bands inside a rect that the
        // hole overlaps sideways.
        if (!hole.SpanAt(y, left, right)) left = right = middle;
        left = std::clamp(left, r.min.x, r.max.x);
        right = std::clamp(right, r.min.x, r.max.x);
    };
    constexpr int kBands = 48;
    float y0 = bottom, left0 = 0, right0 = 0;
    span(y0, left0, right0);
    for (int i = 1; i <= kBands; ++i) {
        // The last band ends at top itself and not at a computed value, so rounding cannot
        // separate it from the piece above the hole.
        const float y1 = i == kBands ? top : bottom + (top - bottom) * i / kBands;
        float left1 = 0, right1 = 0;
        span(y1, left1, right1);
        quad({r.min.x, y0}, {r.min.x, y1}, {left1, y1}, {left0, y0});
        quad({right0, y0}, {right1, y1}, {r.max.x, y1}, {r.max.x, y0});
        // The upper edge becomes the next band's lower edge, so neighbouring bands share the same
        // corners.
        y0 = y1, left0 = left1, right0 = right1;
    }
    list.Flags = flags;
}

// Tries the special forms first: a hole, then a radial fill, then an icon. What none of them
// handles ends as a plain or rounded rectangle, including an image whose cutout is not found and
// one whose icon name is unknown.
void DrawImage(ImDrawList& list, const ElementSpace& space, RectTransform& rect, Image& image) {
    const Color c = image.DrawColor();
    if (c.w <= 0 || image.ShownFraction() <= 0) return;
    const Rect full = rect.GetRect();
    if (image.cutout) {
        // An image with a hole is a plain rectangle; its icon and fill are ignored.
        ImageCutout hole;
        if (ImageCutout::Find(image, hole)) {
            DrawWithHole(list, space, full, hole, ToU32(c));
            return;
        }
    }
    if (image.fillMethod == Image::FillMethod::Radial360 && (image.icon.empty() || image.icon == "roundedBox")) {
        DrawRadial(list, space, full, image, c);
        return;
    }
    const Rect r = FilledRect(image, full);
    if (!image.icon.empty() && image.icon != "roundedBox") {
        // Icons keep their shape; a fill cuts them with a clip rectangle.
        ImVec2 a, b;
        // Clipping is needed only when the fill shortened the rect. The corners are sorted by
        // minimum and maximum because a transform may swap them, and the clip is intersected with
        // the one already in force.
        const bool isClipped = r.Size() != full.Size() && space.Map({r.min.x, r.max.y}, a) && space.Map({r.max.x, r.min.y}, b);
        if (isClipped) list.PushClipRect(ImVec2(std::min(a.x, b.x), std::min(a.y, b.y)), ImVec2(std::max(a.x, b.x), std::max(a.y, b.y)), true);
        // Given the full rect, not the filled part, because the square would otherwise shrink
        // along with the fill.
        Painter painter(list, space, full);
        const bool isKnown = DrawIcon(image.icon, painter, c);
        if (isClipped) list.PopClipRect();
        if (isKnown) return;
    }
    ImVec2 p[4];
    if (!space.Map(r.min, p[0]) || !space.Map({r.min.x, r.max.y}, p[1]) || !space.Map(r.max, p[2]) ||
        !space.Map({r.max.x, r.min.y}, p[3]))
        return;
    float rounding = image.cornerRadius;
    // The default radius is a fifth of the full rect's shorter side, 10 units for 200 by 50. Using
    // the full rect keeps the corners steady while a bar empties.
    if (image.icon == "roundedBox" && rounding <= 0) rounding = 0.2f * std::min(full.Size().x, full.Size().y);
    if (rounding > 0) {
        const float px = rounding * space.PixelsPerUnit(r.Center());
        // ImGui draws rounded rectangles upright only, so this branch uses the box around two
        // opposite corners. The quad below keeps all four mapped corners.
        list.AddRectFilled(ImVec2(std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y)),
                           ImVec2(std::max(p[0].x, p[2].x), std::max(p[0].y, p[2].y)), ToU32(c), px);
    } else {
        list.AddQuadFilled(p[0], p[1], p[2], p[3], ToU32(c));
    }
}

// One piece of a laid-out line of text.
struct Piece {
    std::string text;
    Color color;
    bool isBold;
    // In display pixels, measured once during layout and used again to advance x while drawing.
    float width;
};

// Works in two passes: the first splits the runs into measured pieces and lines, the second places
// them, because alignment needs the width of each line and the number of lines beforehand.
void DrawText(ImDrawList& list, const ElementSpace& space, RectTransform& rect, const Text& text) {
    ImFont* font = ImGui::GetFont();
    const float groupAlpha = CanvasGroup::EffectiveAlpha(text.GetGameObject());
    if (!font || groupAlpha <= 0 || text.Runs().empty()) return;
    const Rect r = rect.GetRect();
    ImVec2 a, b;
    if (!space.Map({r.min.x, r.max.y}, a) || !space.Map({r.max.x, r.min.y}, b)) return;
    const ImVec2 boxMin(std::min(a.x, b.x), std::min(a.y, b.y)), boxMax(std::max(a.x, b.x), std::max(a.y, b.y));
    const float size = std::max(0.0f, text.fontSize) * space.PixelsPerUnit(r.Center());
    // Also catches a centre that cannot be mapped, for which PixelsPerUnit gives 0.
    if (size < 1) return;
    const float boxWidth = boxMax.x - boxMin.x;
    const auto widthOf = [&](const std::string& s) { return font->CalcTextSizeA(size, FLT_MAX, 0, s.c_str()).x; };

    // Words of every run, broken into lines at newlines and (with wrap) at the box edge.
    std::vector<std::vector<Piece>> lines(1);
    // Runs parallel to lines: each new line must add an entry to both.
    std::vector<float> lineWidths(1, 0);
    for (const TextRun& run : text.Runs()) {
        Color color = run.color * text.Tint();
        color.w *= groupAlpha;
        size_t i = 0;
        while (i < run.text.size()) {
            if (run.text[i] == '\n') {
                lines.emplace_back();
                lineWidths.push_back(0);
                ++i;
                continue;
            }
            size_t end = run.text.find_first_of(" \n", i);
            if (end == std::string::npos) end = run.text.size();
            // "ab cd" is split into "ab " and "cd". The space counts in the piece's width, for
            // wrapping as well as for alignment.
            if (end < run.text.size() && run.text[end] == ' ') ++end;  // keep the space with its word
            const std::string word = run.text.substr(i, end - i);
            const float w = widthOf(word);
            // A word wider than the box stays on an empty line, so no blank line appears before
            // it. Half a pixel of tolerance absorbs rounding: in a box of 100 with 80 used, a word
            // of 20.4 still fits and one of 20.6 wraps.
            if (text.wordWrap && lineWidths.back() > 0 && lineWidths.back() + w > boxWidth + 0.5f) {
                lines.emplace_back();
                lineWidths.push_back(0);
            }
            lines.back().push_back({word, color, run.isBold, w});
            lineWidths.back() += w;
            i = end;
        }
    }
    const float lineHeight = size;
    const float total = lineHeight * lines.size();
    const float fx = AnchorFractionX(text.alignment), fy = AnchorFractionFromTop(text.alignment);
    // Three lines of 20 pixels in a box of 100 start 20 below the top when the fraction is 0.5.
    // Text taller than the box makes the difference negative and sticks out according to the same
    // fraction.
    float y = boxMin.y + (boxMax.y - boxMin.y - total) * fy;
    for (size_t l = 0; l < lines.size(); ++l, y += lineHeight) {
        float x = boxMin.x + (boxWidth - lineWidths[l]) * fx;
        for (const Piece& piece : lines[l]) {
            const ImU32 col = ToU32(piece.color);
            list.AddText(font, size, ImVec2(x, y), col, piece.text.c_str());
            // Bold is imitated by drawing the text twice, the second time shifted right by a 24th
            // of the size but at least one pixel. The shift is not part of the piece's width.
            if (piece.isBold) list.AddText(font, size, ImVec2(x + std::max(1.0f, size / 24), y), col, piece.text.c_str());
            x += piece.width;
        }
    }
}

// Parents are painted before their children and earlier siblings before later ones, so the later
// ones lie on top. An inactive object hides its whole subtree, a disabled graphic only itself, and
// an object without a RectTransform still passes the walk on to its children.
void DrawTree(ImDrawList& list, GameObject& object, bool isOverlay, Vector2 screen, Vector2 k) {
    if (!object.IsAlive() || !object.IsActiveInHierarchy()) return;
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        const ElementSpace space(*rect, isOverlay, screen, k);
        for (size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* c = object.GetComponentAt(i);
            auto* g = dynamic_cast<Graphic*>(c);
            if (!g || !g->IsAlive() || !g->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<Image*>(g)) DrawImage(list, space, *rect, *image);
            else if (auto* label = dynamic_cast<Text*>(g)) DrawText(list, space, *rect, *label);
        }
    }
    Transform& t = object.GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) DrawTree(list, t.GetChild(i)->GetGameObject(), isOverlay, screen, k);
}

// Initialising this constant registers the hook during program start, with no call from elsewhere.
// The background list puts the canvases behind ImGui's own windows.
[[maybe_unused]] const bool registered = [] {
    FrontEndHooks::OnImGui().push_back([](Runtime& runtime, Vector2 screenSize) {
        CanvasDrawer::Draw(runtime, screenSize, *ImGui::GetBackgroundDrawList());
    });
    return true;
}();

}  // namespace

void CanvasDrawer::Draw(Runtime& runtime, Vector2 screenSize, ImDrawList& list) {
    (void)runtime;  // the canvases are those of the current runtime
    // Written as a negation so that NaN sizes are refused too; the size is a divisor below.
    if (!(screenSize.x >= 1 && screenSize.y >= 1)) return;
    Canvas::SetScreenSize(screenSize);
    Canvas::SetWorldToScreen(ProjectWithMainCamera);
    // Has to run before the walk, which reads the rects that the layout produces.
    LayoutRebuilder::RebuildAllCanvases();
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // Scales from screen pixels to ImGui's display units: a display 1280 wide for a screen of 2560
    // gives 0.5. Without a valid display size the scale is 1.
    const Vector2 k{display.x > 0 ? display.x / screenSize.x : 1, display.y > 0 ? display.y / screenSize.y : 1};
    for (Canvas* canvas : Canvas::RootCanvasesInDrawOrder())
        DrawTree(list, canvas->GetGameObject(), canvas->IsOverlay(), screenSize, k);
}

}  // namespace engine::front
