/*
 * Turns a level into a float, either from the list and its fixed step or from the curve, and
 * passes the level through CheckedLevel on both paths.
 */
#include "game/utility/incremental_value/IncrementalFloatData.h"

#include "engine/core/Math.h"

namespace game {

ENGINE_REGISTER_TYPE(IncrementalFloatData)

float IncrementalFloatData::CalculateWithoutCurve(int level) const {
    level = CheckedLevel(level);
    const size_t n = valuesByLevel.size();
    if (n == 0) return 0;  // reported when the asset was loaded
    // Below n the entry is read directly, which also keeps the unsigned subtraction that follows
    // from wrapping.
    if (static_cast<size_t>(level) < n) return valuesByLevel[static_cast<size_t>(level)];
    // With three entries, level 2 reads the last one and level 4 is 4 - 3 + 1 = 2 steps beyond it.
    const float steps = static_cast<float>(static_cast<size_t>(level) - n + 1);
    return valuesByLevel.back() + valueIncreaseAmountPerLevel * steps;
}

float IncrementalFloatData::CalculateFloat(int level, int curveMaxLevel) const {
    if (!UsesCurve(curveMaxLevel)) return CalculateWithoutCurve(level);
    const double v = static_cast<double>(EvaluateCurve(CheckedLevel(level), curveMaxLevel));
    // For example, 0.125 becomes 0.12 and 0.375 becomes 0.38.
    return static_cast<float>(engine::RoundToEven(v, 2));
}

}  // namespace game
