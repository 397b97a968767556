#pragma once
#include "engine/ui/LayoutGroup.h"

namespace engine {

class TypeBuilder;

// Children in cells of one size, filled from the upper left, row by row
// (or column by column).
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    enum class Axis { Horizontal, Vertical };

    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    static void Reflect(TypeBuilder& t);

    // Columns and rows the grid uses for a number of children.
    void CountCells(const RectTransform& self, int childCount, int& columns, int& rows) const;
    bool AddLayoutInputs(LayoutStamp& stamp) const override;

protected:
    void Arrange(RectTransform& self, const std::vector<RectTransform*>& children) override;
};

}  // namespace engine
