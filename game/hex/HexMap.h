#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/MathFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/hex/HexCoordinate.h"

namespace game {

class Hex;

// The level's map of hex tiles: turns world positions into coordinates and
// back, and finds the hex at a coordinate. Init (from the level controller,
// after the islands are set up) gives every hex under it, hidden ones
// included, its coordinate, then binds their unlock points.
class HexMap : public engine::Behaviour {
public:
    // Distance between hex columns along world x, and between rows along z.
    float xStep = 1.5f;
    float yStep = 1.7320508f;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("xStep", &HexMap::xStep).Field("yStep", &HexMap::yStep);
    }

    float HexStepDistance() const { return (xStep + yStep) * 0.5f; }

    void Init();
    bool IsInitialized() const { return _isInitialized; }

    // The coordinate of the hex a world position lies in; exact halves go to
    // the even neighbour.
    HexCoordinate GetHexCoordinates(const engine::Vector3& position) const;
    // The centre of the hex at (x, y) at height 0; the exact inverse of
    // GetHexCoordinates.
    engine::Vector3 GetHexPosition(int x, int y) const;
    // The first hex with that coordinate, or null.
    Hex* GetHexByCoordinate(const HexCoordinate& coordinate) const;
    Hex* GetHexByCoordinate(int x, int y) const { return GetHexByCoordinate(HexCoordinate{x, y}); }
    const std::vector<engine::Ref<Hex>>& Hexes() const { return _hexes; }

private:
    std::vector<engine::Ref<Hex>> _hexes;
    bool _isInitialized = false;
};

}  // namespace game
