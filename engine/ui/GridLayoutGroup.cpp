/*
 * Places children in equal cells. Arrange first gets the column and row counts from CountCells,
 * then aligns the block of used cells in the inner rect and steps through the children by index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeInfo.h"
#include "engine/ui/LayoutStamp.h"

namespace engine {

ENGINE_REGISTER_TYPE(GridLayoutGroup)

void GridLayoutGroup::Reflect(TypeBuilder& t) {
    LayoutGroup::Reflect(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

// Each field that shapes the grid goes into the stamp; one left out could change without the stamp
// differing.
bool GridLayoutGroup::AddLayoutInputs(LayoutStamp& stamp) const {
    LayoutGroup::AddLayoutInputs(stamp);
    stamp.Add(cellSize);
    stamp.Add(spacing);
    stamp.Add(static_cast<int>(startAxis));
    stamp.Add(static_cast<int>(constraint));
    stamp.Add(constraintCount);
    return true;
}

void GridLayoutGroup::CountCells(const RectTransform& self, int childCount, int& columns,
                                 int& rows) const {
    // At least one child and one line are assumed, which avoids dividing by zero and keeps the
    // clamp range below valid.
    const int n = std::max(childCount, 1);
    const int fixed = std::max(constraintCount, 1);
    if (constraint == Constraint::FixedColumnCount) {
        columns = fixed;
        // Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = fixed;
        columns = (n + rows - 1) / rows;
    } else {
        const Vector2 inner = InnerRect(self).Size();
        const float step = cellSize.x + spacing.x;
        // The last column needs no spacing after it, so one spacing is added to the width: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3 columns. The small extra keeps
        // rounding from dropping a column that fits exactly.
        columns = step > 0 ? static_cast<int>(std::floor((inner.x + spacing.x + 1e-3f) / step)) : n;
        columns = std::clamp(columns, 1, n);
        rows = (n + columns - 1) / columns;
    }
}

void GridLayoutGroup::Arrange(RectTransform& self, const std::vector<RectTransform*>& children) {
    if (children.empty()) return;
    const int n = static_cast<int>(children.size());
    int columns = 1, rows = 1;
    CountCells(self, n, columns, rows);
    const Rect inner = InnerRect(self);
    // Five fixed columns with 3 children are aligned as a block 3 wide.
    const int usedColumns = std::min(columns, n), usedRows = std::min(rows, n);
    const Vector2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                        usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    // A block larger than the inner rect starts at its left or top edge, whatever the alignment.
    const Vector2 start{
        std::max(0.0f, inner.Size().x - block.x) * AnchorFractionX(childAlignment),
        std::max(0.0f, inner.Size().y - block.y) * AnchorFractionFromTop(childAlignment)};
    for (int i = 0; i < n; ++i) {
        const bool isRowFirst = startAxis != Axis::Vertical;
        // Column by column with 2 rows, child 3 lands in column 1, row 1.
        const int column = isRowFirst ? i % columns : i / rows;
        const int row = isRowFirst ? i / columns : i % rows;
        const Vector2 offset{start.x + column * (cellSize.x + spacing.x),
                             start.y + row * (cellSize.y + spacing.y)};
        Place(*children[i], inner, offset, cellSize);
    }
}

}  // namespace engine
