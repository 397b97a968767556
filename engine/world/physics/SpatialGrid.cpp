/*
 * Files items under the grid cells their boxes overlap, in a hash map keyed by packed cell
 * coordinates. Set turns a box into a cell range and refiles the item only when that range or its
 * size class changes. Remove works from the range stored with the item, so this must match the
 * lists the item is in. The queries raise _stamp once at their start and rely on Mark to visit an
 * item spread over several cells only once.
 */
#include "engine/world/physics/SpatialGrid.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kCellLimit = (1 << 20) - 1;

// Rounds down, not towards zero: with cells of 4, -0.5 gives cell -1 and 0.5 gives cell 0. The
// clamp comes before the cast because converting an out-of-range float to int is undefined.
int ToCell(float v, float inverseCellSize) {
    const float c = std::floor(v * inverseCellSize);
    if (!(c > -kCellLimit)) return -kCellLimit;  // also catches NaN
    if (c > kCellLimit) return kCellLimit;
    return static_cast<int>(c);
}
}  // namespace

SpatialGrid::SpatialGrid(float cellSize)
    : _cellSize(cellSize > 0.01f ? cellSize : 4.0f), _inverseCellSize(1.0f / _cellSize) {}

glm::ivec3 SpatialGrid::CellOf(const Vector3& p) const {
    return {ToCell(p.x, _inverseCellSize), ToCell(p.y, _inverseCellSize),
            ToCell(p.z, _inverseCellSize)};
}

SpatialGrid::CellRange SpatialGrid::RangeOf(const Aabb& box) const {
    return CellRange{CellOf(box.min), CellOf(box.max)};
}

std::uint64_t SpatialGrid::Key(int x, int y, int z) {
    // Adding kCellLimit turns -1048575..1048575 into 0..2097150, which fits 21 bits, so different
    // clamped cells never share a key.
    const auto part = [](int v) { return static_cast<std::uint64_t>(v + kCellLimit) & 0x1FFFFF; };
    return part(x) | (part(y) << 21) | (part(z) << 42);
}

bool SpatialGrid::Mark(std::uint32_t item) {
    ItemState& state = _items[item];
    if (state.stamp == _stamp) return false;
    state.stamp = _stamp;
    return true;
}

void SpatialGrid::AddToCells(std::uint32_t item, const CellRange& r) {
    for (int x = r.min.x; x <= r.max.x; ++x)
        for (int y = r.min.y; y <= r.max.y; ++y)
            for (int z = r.min.z; z <= r.max.z; ++z) _cells[Key(x, y, z)].push_back(item);
}

void SpatialGrid::RemoveFromCells(std::uint32_t item, const CellRange& r) {
    for (int x = r.min.x; x <= r.max.x; ++x)
        for (int y = r.min.y; y <= r.max.y; ++y)
            for (int z = r.min.z; z <= r.max.z; ++z) {
                const auto it = _cells.find(Key(x, y, z));
                if (it == _cells.end()) continue;
                auto& list = it->second;
                // Keep the order of the others so that query order stays stable.
                const auto pos = std::find(list.begin(), list.end(), item);
                if (pos != list.end()) list.erase(pos);
                // Goes last, since erasing the cell also destroys the list.
                if (list.empty()) _cells.erase(it);
            }
}

void SpatialGrid::Set(std::uint32_t item, const Aabb& bounds) {
    if (item >= _items.size()) _items.resize(item + 1);
    ItemState& state = _items[item];
    const CellRange range = RangeOf(bounds);
    // Widened before multiplying: a full range is 2097151 cells per axis, whose cube overflows int
    // but fits 63 bits. A 4x4x4 range, 64 cells, is still filed by cell; 5x4x4 is large.
    const long long cells = static_cast<long long>(range.max.x - range.min.x + 1) *
                            (range.max.y - range.min.y + 1) * (range.max.z - range.min.z + 1);
    const bool isLarge = cells > kMaxCellsPerItem;
    if (state.isPresent && state.isLarge == isLarge &&
        (isLarge || (state.range.min == range.min && state.range.max == range.max))) {
        state.range = range;
    } else {
        // Must run before the new range is stored, as it clears the cells named by the old one.
        if (state.isPresent) Remove(item);
        state.isPresent = true;
        state.isLarge = isLarge;
        state.range = range;
        if (isLarge)
            _large.push_back(item);
        else
            AddToCells(item, range);
    }
    if (_isEmpty) {
        _occupied = bounds;
        _isEmpty = false;
    } else {
        _occupied.min = glm::min(_occupied.min, bounds.min);
        _occupied.max = glm::max(_occupied.max, bounds.max);
    }
}

void SpatialGrid::Remove(std::uint32_t item) {
    // Items that are not present are ignored, so the search of _large below has an entry to find.
    if (!Contains(item)) return;
    ItemState& state = _items[item];
    if (state.isLarge)
        _large.erase(std::find(_large.begin(), _large.end(), item));
    else
        RemoveFromCells(item, state.range);
    state.isPresent = false;
}

}  // namespace engine
