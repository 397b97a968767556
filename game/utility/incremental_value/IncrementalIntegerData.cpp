/*
 * Turns a level into a whole number from the list and its fixed step or from the curve. Results
 * beyond the list and results from the curve are clamped to the range of int, so extreme data
 * gives the nearest limit and not a wrapped number.
 */
#include "game/utility/incremental_value/IncrementalIntegerData.h"

#include <cstdint>
#include <limits>

#include "engine/core/Math.h"

namespace game {

ENGINE_REGISTER_TYPE(IncrementalIntegerData)

namespace {

int ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// Limits are tested before rounding, because a double outside the range of int has no valid
// conversion. NaN fails every comparison, so it needs its own test and reads as 0.
int ClampToInt(double v) {
    if (!(v == v)) return 0;  // NaN
    if (v >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return engine::RoundToEven(v);
}

}  // namespace

int IncrementalIntegerData::CalculateWithoutCurve(int level) const {
    level = CheckedLevel(level);
    const int64_t n = static_cast<int64_t>(valuesByLevel.size());
    if (n == 0) return 0;  // reported when the asset was loaded
    if (level < n) return valuesByLevel[static_cast<size_t>(level)];
    // Wide arithmetic: a long list of levels must not wrap a price around.
    const int64_t steps = level - n + 1;
    // With the list 10, 20, 30 and a step of 5, level 4 gives 30 + 5 * 2 = 40. A last entry of
    // 2000000000 plus three steps of 100000000 is clamped to 2147483647.
    return ClampToInt(static_cast<int64_t>(valuesByLevel.back()) +
                      static_cast<int64_t>(valueIncreaseAmountPerLevel) * steps);
}

int IncrementalIntegerData::CalculateInt(int level, int curveMaxLevel) const {
    if (!UsesCurve(curveMaxLevel)) return CalculateWithoutCurve(level);
    return ClampToInt(static_cast<double>(EvaluateCurve(CheckedLevel(level), curveMaxLevel)));
}

}  // namespace game
