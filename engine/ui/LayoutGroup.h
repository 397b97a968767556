#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class TypeBuilder;

// Space kept free inside a rect, in canvas units.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    static void Reflect(TypeBuilder& t);
};

// Places the active children of its object (those with a rect transform and
// without LayoutElement.ignoreLayout), in order. Placed children get both
// anchors at the parent's top-left corner and a size delta equal to their size.
class LayoutGroup : public Behaviour, public ICanvasElement {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    static void Reflect(TypeBuilder& t);

    void RebuildCanvasElement() override;
    // Padding and alignment; the kinds of group add their own settings.
    bool AddLayoutInputs(LayoutStamp& stamp) const override;

protected:
    virtual void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) = 0;
    // The rect minus the padding, in the object's local space.
    Rect InnerRect(const RectTransform& self) const;
    // Puts a child's rect at an offset from the inner rect's top-left corner
    // (x right, y down).
    static void Place(RectTransform& child, const Rect& inner, const Vector2& offsetFromTopLeft,
                      const Vector2& size);

private:
    // The children placed by the last layout; kept so a layout reuses its memory.
    std::vector<RectTransform*> _placed;
};

}  // namespace engine
