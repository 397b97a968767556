/*
 * Writes a float as display text, compacting it from four whole digits up.
 */
#include "game/extensions/FloatExtensions.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/extensions/NumberFormat.h"

namespace game {

std::string FloatExtensions::LargeFloatToString(float value, std::string_view format) {
    if (!std::isfinite(value)) return NumberFormat::FormatNumber(value, format);
    // Rounding precedes the digit count: 999.6 becomes 1000 and is compacted, while 999.4 is
    // formatted from its unrounded value.
    const double rounded = engine::RoundToEven(static_cast<double>(value), 0);
    const std::string digits = NumberFormat::WholeDigits(std::fabs(rounded));
    if (digits.size() < 4) return NumberFormat::FormatNumber(value, format);
    return NumberFormat::Compact(rounded < 0 ? "-" : "", digits);
}

}  // namespace game
