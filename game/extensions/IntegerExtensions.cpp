#include "game/extensions/IntegerExtensions.h"

#include <cstdint>

#include "game/extensions/NumberFormat.h"

namespace game {

std::string IntegerExtensions::LargeIntToString(int value) {
    // Wide so that the smallest int has a magnitude.
    const int64_t wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    const std::string sign = wide < 0 ? "-" : "";
    if (digits.size() < 4) return sign + digits;
    return NumberFormat::Compact(sign, digits);
}

}  // namespace game
