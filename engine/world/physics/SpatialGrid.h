#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/world/physics/ColliderShape.h"

namespace engine {

// A uniform hash grid over item bounds, so a query costs what lies near it.
// Items covering very many cells are kept in a short list every query visits.
class SpatialGrid {
public:
    explicit SpatialGrid(float cellSize = 4.0f);

    // Inserts or moves an item (a small dense index).
    void Set(std::uint32_t item, const Aabb& bounds);
    void Remove(std::uint32_t item);
    bool Contains(std::uint32_t item) const {
        return item < _items.size() && _items[item].isPresent;
    }

    // Calls visit(item) once for every item whose cells touch the box.
    template <class Visit>
    void Query(const Aabb& box, Visit&& visit);

    // Walks the cells a ray crosses, nearest first, calling visit(item) once per
    // item; visit returns the distance of the nearest hit so far, and the walk
    // stops once the cells ahead are farther than that.
    template <class Visit>
    void QueryRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                  Visit&& visit);

    float CellSize() const { return _cellSize; }

private:
    struct CellRange {
        glm::ivec3 min{0};
        glm::ivec3 max{0};
    };
    struct ItemState {
        bool isPresent = false;
        bool isLarge = false;
        CellRange range;
        std::uint32_t stamp = 0;
    };

    static constexpr int kMaxCellsPerItem = 64;

    CellRange RangeOf(const Aabb& box) const;
    glm::ivec3 CellOf(const Vector3& p) const;
    static std::uint64_t Key(int x, int y, int z);
    void AddToCells(std::uint32_t item, const CellRange& range);
    void RemoveFromCells(std::uint32_t item, const CellRange& range);
    // True the first time an item is seen in the current query.
    bool Mark(std::uint32_t item);
    template <class Visit>
    void VisitCell(int x, int y, int z, Visit& visit);
    template <class Visit>
    void VisitAll(Visit& visit);

    float _cellSize;
    float _inverseCellSize;
    std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> _cells;
    std::vector<ItemState> _items;
    std::vector<std::uint32_t> _large;
    std::uint32_t _stamp = 0;
    // Grows to hold every item ever inserted; rays are clipped to it.
    Aabb _occupied{Vector3(0), Vector3(0)};
    bool _isEmpty = true;
};

template <class Visit>
void SpatialGrid::VisitCell(int x, int y, int z, Visit& visit) {
    const auto it = _cells.find(Key(x, y, z));
    if (it == _cells.end()) return;
    for (std::uint32_t item : it->second)
        if (Mark(item)) visit(item);
}

template <class Visit>
void SpatialGrid::VisitAll(Visit& visit) {
    for (std::uint32_t item = 0; item < _items.size(); ++item)
        if (_items[item].isPresent && Mark(item)) visit(item);
}

template <class Visit>
void SpatialGrid::Query(const Aabb& box, Visit&& visit) {
    ++_stamp;
    for (std::uint32_t item : _large)
        if (Mark(item)) visit(item);
    const CellRange r = RangeOf(box);
    const long long cells = static_cast<long long>(r.max.x - r.min.x + 1) *
                            (r.max.y - r.min.y + 1) * (r.max.z - r.min.z + 1);
    if (cells > static_cast<long long>(_items.size()) + 64) {
        VisitAll(visit);  // a huge box: cheaper to look at every item
        return;
    }
    for (int x = r.min.x; x <= r.max.x; ++x)
        for (int y = r.min.y; y <= r.max.y; ++y)
            for (int z = r.min.z; z <= r.max.z; ++z) VisitCell(x, y, z, visit);
}

template <class Visit>
void SpatialGrid::QueryRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                           Visit&& visit) {
    ++_stamp;
    float best = maxDistance;
    for (std::uint32_t item : _large)
        if (Mark(item)) best = std::min(best, visit(item));
    if (_isEmpty) return;
    // Clip the ray to the occupied region.
    float tEnter = 0, tExit = best;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(direction[i]) < 1e-12f) {
            if (origin[i] < _occupied.min[i] || origin[i] > _occupied.max[i]) return;
            continue;
        }
        float t1 = (_occupied.min[i] - origin[i]) / direction[i];
        float t2 = (_occupied.max[i] - origin[i]) / direction[i];
        if (t1 > t2) std::swap(t1, t2);
        tEnter = std::max(tEnter, t1);
        tExit = std::min(tExit, t2);
    }
    if (tEnter > tExit) return;
    const Vector3 start = origin + direction * tEnter;
    glm::ivec3 cell = CellOf(start);
    const glm::ivec3 last = CellOf(origin + direction * tExit);
    const glm::ivec3 span = glm::abs(last - cell);
    if (span.x + span.y + span.z > 4096) {
        VisitAll(visit);
        return;
    }
    glm::ivec3 step(0);
    Vector3 tNext(std::numeric_limits<float>::max());
    Vector3 tDelta(std::numeric_limits<float>::max());
    for (int i = 0; i < 3; ++i) {
        if (direction[i] > 1e-12f) {
            step[i] = 1;
            tNext[i] = tEnter + ((cell[i] + 1) * _cellSize - start[i]) / direction[i];
            tDelta[i] = _cellSize / direction[i];
        } else if (direction[i] < -1e-12f) {
            step[i] = -1;
            tNext[i] = tEnter + (cell[i] * _cellSize - start[i]) / direction[i];
            tDelta[i] = -_cellSize / direction[i];
        }
    }
    float tCell = tEnter;
    for (int guard = 0; guard <= 4096 * 3; ++guard) {
        if (tCell > best || tCell > tExit) break;
        const auto it = _cells.find(Key(cell.x, cell.y, cell.z));
        if (it != _cells.end())
            for (std::uint32_t item : it->second)
                if (Mark(item)) best = std::min(best, visit(item));
        int axis = 0;
        if (tNext.y < tNext[axis]) axis = 1;
        if (tNext.z < tNext[axis]) axis = 2;
        if (step[axis] == 0) break;
        tCell = tNext[axis];
        tNext[axis] += tDelta[axis];
        cell[axis] += step[axis];
    }
}

}  // namespace engine
