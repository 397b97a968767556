/*
 * Lays children out in a line, with one routine for rows and columns that indexes x and y by axis.
 * It measures the children along the main axis, shares spare space out as slots, then places each
 * child inside its slot and aligns it across. The horizontal and vertical groups differ only in
 * the axis they pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutStamp.h"

namespace engine {

ENGINE_REGISTER_TYPE(HorizontalLayoutGroup)
ENGINE_REGISTER_TYPE(VerticalLayoutGroup)

namespace {

// A disabled element counts as none, so callers fall back to their defaults.
const LayoutElement* ElementOf(const RectTransform& r) {
    const LayoutElement* e = r.GetGameObject().GetComponent<LayoutElement>();
    return e && e->IsEnabled() ? e : nullptr;
}

float Preferred(const RectTransform& r, int axis) {
    if (const LayoutElement* e = ElementOf(r)) {
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // A negative preferred size means unset, and the child's current size is used instead.
        if (p >= 0) return p;
    }
    return std::max(0.0f, r.Size()[axis]);
}

float Flexible(const RectTransform& r, int axis) {
    if (const LayoutElement* e = ElementOf(r))
        return std::max(0.0f, axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    return 0;
}

}  // namespace

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder& t) {
    LayoutGroup::Reflect(t);
    t.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight);
}

// Covers the settings ArrangeAlong reads here, so that changing one of them alters the stamp.
bool HorizontalOrVerticalLayoutGroup::AddLayoutInputs(LayoutStamp& stamp) const {
    LayoutGroup::AddLayoutInputs(stamp);
    stamp.Add(spacing);
    stamp.Add(childControlWidth);
    stamp.Add(childControlHeight);
    stamp.Add(childForceExpandWidth);
    stamp.Add(childForceExpandHeight);
    return true;
}

void HorizontalLayoutGroup::Reflect(TypeBuilder& t) {
    HorizontalOrVerticalLayoutGroup::Reflect(t);
}
void VerticalLayoutGroup::Reflect(TypeBuilder& t) {
    HorizontalOrVerticalLayoutGroup::Reflect(t);
}

// Axis 0 is x and 1 is y, which makes 1 - axis the other one.
void HorizontalOrVerticalLayoutGroup::ArrangeAlong(int axis, RectTransform& self,
                                                   const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int cross = 1 - axis;
    const Rect inner = InnerRect(self);
    const Vector2 innerSize = glm::max(inner.Size(), Vector2{0, 0});
    const bool control[2] = {childControlWidth, childControlHeight};
    const bool expand[2] = {childForceExpandWidth, childForceExpandHeight};
    // Alignment as a fraction along x (from the left) and y (from the top).
    const float align[2] = {AnchorFractionX(childAlignment), AnchorFractionFromTop(childAlignment)};

    const size_t n = children.size();
    // assign clears values from the previous layout while letting the vectors keep their capacity.
    _mainSizes.assign(n, 0.0f);
    _slots.assign(n, 0.0f);
    std::vector<float>& mainSize = _mainSizes;
    std::vector<float>& slot = _slots;
    // The early return guarantees n is at least 1, so the unsigned n - 1 cannot wrap.
    float used = spacing * static_cast<float>(n - 1), flexibleTotal = 0;
    for (size_t i = 0; i < n; ++i) {
        mainSize[i] = control[axis] ? Preferred(*children[i], axis) : children[i]->Size()[axis];
        used += mainSize[i];
        flexibleTotal += Flexible(*children[i], axis);
    }
    // Spare space goes to flexible children first, else to all when forced.
    float spare = std::max(0.0f, innerSize[axis] - used);
    // With 400 inside, two children of 100 and spacing 20, 180 is spare; weights 1 and 2 share it
    // as 60 and 120, giving slots of 160 and 220.
    for (size_t i = 0; i < n; ++i) {
        float share = 0;
        // Weights count only when the group controls the main size; a child with weight 0 then
        // gets nothing, even with forced expansion.
        if (flexibleTotal > 0 && control[axis])
            share = spare * Flexible(*children[i], axis) / flexibleTotal;
        else if (expand[axis])
            share = spare / static_cast<float>(n);
        slot[i] = mainSize[i] + share;
        // A controlled child fills its slot; otherwise it keeps its size and only the slot grows.
        if (control[axis]) mainSize[i] = slot[i];
    }
    float total = spacing * static_cast<float>(n - 1);
    for (float s : slot) total += s;
    // Space still left after sharing shifts the whole line by the alignment; an overflowing line
    // starts at the edge.
    float cursor = std::max(0.0f, innerSize[axis] - total) * align[axis];

    for (size_t i = 0; i < n; ++i) {
        RectTransform& child = *children[i];
        float crossSize = child.Size()[cross];
        if (control[cross]) crossSize = expand[cross] ? innerSize[cross] : Preferred(child, cross);
        Vector2 size, offset;
        size[axis] = mainSize[i];
        size[cross] = crossSize;
        // Aligns a child that is smaller than its slot within that slot.
        offset[axis] = cursor + (slot[i] - mainSize[i]) * align[axis];
        // May be negative: a child of 100 in 60 at fraction 0.5 gets -20 and overhangs both sides
        // equally.
        offset[cross] = (innerSize[cross] - crossSize) * align[cross];
        Place(child, inner, offset, size);
        cursor += slot[i] + spacing;
    }
}

}  // namespace engine
