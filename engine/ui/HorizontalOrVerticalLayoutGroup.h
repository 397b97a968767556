#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class TypeBuilder;

// Children in a row or a column with spacing between them. With control of a
// size the group sets the children's size on that axis (their preferred size
// from a LayoutElement, else their current size; stretched to the inner rect
// on the cross axis when forced to expand); forced expansion shares the spare
// space of the main axis among the children (by flexible weights when given).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

    static void Reflect(TypeBuilder& t);

    bool AddLayoutInputs(LayoutStamp& stamp) const override;

protected:
    void ArrangeAlong(int axis, RectTransform& self, const std::vector<RectTransform*>& children);

private:
    // Per child: its size along the axis and the slot it gets (reused between layouts).
    std::vector<float> _mainSizes;
    std::vector<float> _slots;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Reflect(TypeBuilder& t);

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override {
        ArrangeAlong(0, self, children);
    }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    static void Reflect(TypeBuilder& t);

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override {
        ArrangeAlong(1, self, children);
    }
};

}  // namespace engine
