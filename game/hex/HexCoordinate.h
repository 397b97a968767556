#pragma once
#include <string>

#include "engine/core/TypeInfo.h"

namespace game {

// A hex's place on the map: column x and row y of the offset layout, in which
// odd columns (x & 1 == 1, negative columns included) sit half a row further
// along +z.
struct HexCoordinate {
    int x = 0;
    int y = 0;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("x", &HexCoordinate::x).Field("y", &HexCoordinate::y);
    }

    static bool IsOddColumn(int column) { return (column & 1) == 1; }
    // "(x, y)" in plain decimals, e.g. "(4, -2)": a hex's object name, and its
    // id after "Hex".
    std::string ToText() const;

    friend HexCoordinate operator+(const HexCoordinate& a, const HexCoordinate& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend bool operator==(const HexCoordinate&, const HexCoordinate&) = default;
};

}  // namespace game
