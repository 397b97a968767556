/*
 * Builds the text form of a coordinate from its two numbers.
 */
#include "game/hex/HexCoordinate.h"

namespace game {

std::string HexCoordinate::ToText() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace game
