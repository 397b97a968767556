/*
 * Finds a place for a panel next to the hero. HeroRectInCanvas projects the hero's box into canvas
 * space, and Beside takes such a rect, tries the four sides around it and returns the first that
 * clears the hero once pushed into the area. The functions keep no state, and the panel keeps its
 * size throughout.
 */
#include "game/utility/ui/ScreenPlacement.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/world/camera/Camera.h"
#include "game/extensions/ConversionExtensions.h"

namespace game {

namespace {

// The comparisons are strict, so rects that only share an edge do not overlap.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

engine::Rect Centred(const engine::Vector2& centre, const engine::Vector2& half) {
    return {centre - half, centre + half};
}

// How far the rect reaches out of the area, summed over its four sides.
float Overflow(const engine::Rect& r, const engine::Rect& area) {
    return std::max(0.0f, area.min.x - r.min.x) + std::max(0.0f, r.max.x - area.max.x) +
           std::max(0.0f, area.min.y - r.min.y) + std::max(0.0f, r.max.y - area.max.y);
}

// Moved the least so that it lies inside the area (centred when larger).
engine::Rect PushedInside(engine::Rect r, const engine::Rect& area) {
    const engine::Vector2 half = r.Size() * 0.5f;
    engine::Vector2 centre = r.Center();
    for (int axis = 0; axis < 2; ++axis) {
        // The range the centre may take: with an area of 0 to 100 and a half size of 10 it is 10
        // to 90. For a rect larger than the area lo exceeds hi, which std::clamp does not allow,
        // hence the separate middle case.
        const float lo = area.min[axis] + half[axis];
        const float hi = area.max[axis] - half[axis];
        centre[axis] =
            lo <= hi ? std::clamp(centre[axis], lo, hi) : (area.min[axis] + area.max[axis]) * 0.5f;
    }
    return Centred(centre, half);
}

}  // namespace

engine::Rect ScreenPlacement::Beside(const engine::Rect& panel, const engine::Rect& hero,
                                     const engine::Rect& area) {
    if (!Overlaps(panel, hero)) return panel;
    const engine::Vector2 half = panel.Size() * 0.5f;
    const engine::Vector2 heroHalf = hero.Size() * 0.5f;
    const engine::Vector2 heroCentre = hero.Center();
    const float gap = hero.Size().y * kGapFraction;
    // With equal centres the right side is tried first.
    const float away = panel.Center().x >= heroCentre.x ? 1.0f : -1.0f;
    // Distance between the two centres. A hero 40 wide and 80 high gives a gap of 12, so a panel
    // 100 wide sits 20 + 12 + 50 = 82 to the side.
    const float sideX = heroHalf.x + gap + half.x;
    const float sideY = heroHalf.y + gap + half.y;
    const std::array<engine::Rect, 4> candidates = {
        Centred({heroCentre.x + away * sideX, panel.Center().y}, half),
        Centred({heroCentre.x - away * sideX, panel.Center().y}, half),
        Centred({panel.Center().x, heroCentre.y + sideY}, half),
        Centred({panel.Center().x, heroCentre.y - sideY}, half),
    };
    // A side fits when the panel, pushed inside the area, still clears the hero.
    const engine::Rect* best = nullptr;
    float bestOverflow = std::numeric_limits<float>::max();
    for (const engine::Rect& candidate : candidates) {
        const engine::Rect inside = PushedInside(candidate, area);
        // Pushing inside may use up the gap, which is accepted as long as the hero stays
        // uncovered.
        if (!Overlaps(inside, hero)) return inside;
        // Measured before the push, as afterwards a panel that fits the area would show no
        // overflow. On a tie the earlier side stays.
        const float overflow = Overflow(candidate, area);
        if (overflow < bestOverflow) {
            bestOverflow = overflow;
            best = &candidate;
        }
    }
    return PushedInside(*best, area);
}

engine::Rect ScreenPlacement::HeroRectInCanvas(const engine::Transform& hero,
                                               const engine::Camera& camera,
                                               const engine::Vector2& canvasSize) {
    const engine::Vector3 feet = hero.Position();
    // Taken along the camera's right, so the box shows its full width from whichever direction the
    // camera looks.
    const engine::Vector3 side = camera.GetTransform().Right() * (kHeroWidth * 0.5f);
    const engine::Vector3 head = feet + engine::Vector3(0, kHeroHeight, 0);
    const std::array<engine::Vector3, 4> corners = {feet - side, feet + side, head - side,
                                                    head + side};
    // Starts inside out, so the first corner sets both min and max.
    engine::Rect r{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
                   {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const engine::Vector3& corner : corners) {
        const engine::Vector2 p =
            ConversionExtensions::CalculateRectPositionByWorldPosition(corner, camera, canvasSize);
        r.min = glm::min(r.min, p);
        r.max = glm::max(r.max, p);
    }
    return r;
}

}  // namespace game
