/*
 * Converts between world positions and offset coordinates and hands each hex its own. Init reads
 * coordinates from where the hexes stand, so they must be in place before it runs.
 */
#include "game/hex/HexMap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/hex/Hex.h"

namespace game {

ENGINE_REGISTER_TYPE(HexMap)

namespace {

// Nearest integer, exact halves to the even one (-1.5 -> -2, -0.5 -> 0, 2.5 -> 2),
// worked out on the floor so negative values round like positive ones.
int RoundHalfToEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    long long result = static_cast<long long>(below);
    if (fraction > 0.5 || (fraction == 0.5 && (result & 1) != 0)) ++result;
    return static_cast<int>(result);
}

}  // namespace

void HexMap::Init() {
    const std::vector<Hex*> hexes = GetGameObject().GetComponentsInChildren<Hex>(true);
    _hexes.assign(hexes.begin(), hexes.end());
    for (Hex* hex : hexes) hex->Init(*this, GetHexCoordinates(hex->GetTransform().Position()));
    _isInitialized = true;
    // A second pass, because binding looks up neighbours by coordinate and needs all of them
    // assigned first.
    for (Hex* hex : hexes) hex->InitializeUnlockPoints();
}

HexCoordinate HexMap::GetHexCoordinates(const engine::Vector3& position) const {
    HexCoordinate c;
    // The column comes first because it decides the row shift. With the default steps, x 1.5 and z
    // 2.6 give column 1, which is odd; 2.6 - 0.866 = 1.734, divided by 1.732, gives row 1.
    c.x = RoundHalfToEven(static_cast<double>(position.x) / xStep);
    double z = position.z;
    if (HexCoordinate::IsOddColumn(c.x)) z -= static_cast<double>(yStep) * 0.5;
    c.y = RoundHalfToEven(z / yStep);
    return c;
}

engine::Vector3 HexMap::GetHexPosition(int x, int y) const {
    float z = yStep * static_cast<float>(y);
    if (HexCoordinate::IsOddColumn(x)) z += yStep * 0.5f;
    return {xStep * static_cast<float>(x), 0.0f, z};
}

Hex* HexMap::GetHexByCoordinate(const HexCoordinate& coordinate) const {
    for (const auto& hex : _hexes)
        if (hex && hex->Coordinate() == coordinate) return hex.Get();
    return nullptr;
}

}  // namespace game
