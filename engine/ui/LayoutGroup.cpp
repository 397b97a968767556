/*
 * Collects the children a layout group has to place and hands them to Arrange, which each kind of
 * group implements. InnerRect and Place are the tools for that: one gives the padded area, the
 * other converts an offset within it into a child's rect fields. The child's transform moves only
 * when its own Apply runs later.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutStamp.h"

namespace engine {

void RectOffset::Reflect(TypeBuilder& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(TypeBuilder& t) {
    t.Field("padding", &LayoutGroup::padding).Field("childAlignment", &LayoutGroup::childAlignment);
}

void LayoutGroup::RebuildCanvasElement() {
    RectTransform* self = GetGameObject().GetComponent<RectTransform>();
    if (!self) return;
    // Clearing the member keeps its capacity, so repeated layouts need no new allocation.
    std::vector<RectTransform*>& children = _placed;
    children.clear();
    const Transform& t = GetTransform();
    for (size_t i = 0; i < t.ChildCount(); ++i) {
        const GameObject& child = t.GetChild(i)->GetGameObject();
        if (!child.IsActiveSelf() || !child.IsAlive()) continue;
        RectTransform* rect = child.GetComponent<RectTransform>();
        if (!rect) continue;
        const LayoutElement* e = child.GetComponent<LayoutElement>();
        // A disabled LayoutElement does not take its child out of the layout.
        if (e && e->IsEnabled() && e->ignoreLayout) continue;
        children.push_back(rect);
    }
    Arrange(*self, children);
}

bool LayoutGroup::AddLayoutInputs(LayoutStamp& stamp) const {
    stamp.Add(padding.left);
    stamp.Add(padding.right);
    stamp.Add(padding.top);
    stamp.Add(padding.bottom);
    stamp.Add(static_cast<int>(childAlignment));
    // True says the stamp is complete, so a derived group must also add every setting its Arrange
    // reads, or changing one would not trigger a layout.
    return true;
}

Rect LayoutGroup::InnerRect(const RectTransform& self) const {
    Rect r = self.GetRect();
    // Y points up, so bottom padding raises min and top padding lowers max.
    r.min += Vector2{padding.left, padding.bottom};
    r.max -= Vector2{padding.right, padding.top};
    return r;
}

void LayoutGroup::Place(RectTransform& child, const Rect& inner, const Vector2& offset,
                        const Vector2& size) {
    child.anchorMin = {0, 1};
    child.anchorMax = {0, 1};
    child.sizeDelta = size;
    // Anchors at the parent's top-left corner: the parent rect's (min.x, max.y).
    const RectTransform* parent = child.ParentRect();
    const Rect parentRect = parent ? parent->GetRect() : Rect{};
    const Vector2 topLeft{inner.min.x - parentRect.min.x, inner.max.y - parentRect.max.y};
    // With topLeft (5, -5), offset (10, 20), size 100 by 40 and a centred pivot, this gives (5 +
    // 10 + 50, -5 - 20 - 20) = (65, -45).
    child.anchoredPosition = {topLeft.x + offset.x + child.pivot.x * size.x,
                              topLeft.y - offset.y - (1 - child.pivot.y) * size.y};
}

}  // namespace engine
