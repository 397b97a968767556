#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace testsupport {

// A canvas object's rectangle on the screen, in pixels from the bottom left.
struct ScreenBox {
    float left, bottom, right, top;
    float CentreX() const { return (left + right) / 2; }
    bool Overlaps(const ScreenBox& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The object's box with its layout brought up to date; empty without a rect.
inline ScreenBox BoxOf(const engine::GameObject* object) {
    auto* rect = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return {0, 0, 0, 0};
    rect->ApplyChain();
    const auto corners = rect->WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}
inline ScreenBox BoxOf(const engine::GameObject& object) {
    return BoxOf(&object);
}
inline ScreenBox BoxOf(const engine::Transform* transform) {
    return BoxOf(transform ? &transform->GetGameObject() : nullptr);
}

}  // namespace testsupport
