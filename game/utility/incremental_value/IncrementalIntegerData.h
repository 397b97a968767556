#pragma once
#include <vector>

#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

// Whole-number values by level: the list gives levels 0 to n - 1, and each
// level beyond adds valueIncreaseAmountPerLevel to the last entry.
class IncrementalIntegerData : public IncrementalValueData {
public:
    std::vector<int> valuesByLevel;
    int valueIncreaseAmountPerLevel = 0;

    static void Reflect(engine::TypeBuilder& t) {
        IncrementalValueData::Reflect(t);
        t.Field("valuesByLevel", &IncrementalIntegerData::valuesByLevel)
            .Field("valueIncreaseAmountPerLevel", &IncrementalIntegerData::valueIncreaseAmountPerLevel);
    }

    void OnLoaded() override { CheckListNotEmpty(valuesByLevel.size()); }

    int CalculateWithoutCurve(int level) const;
    // The curve value rounded to the nearest whole number, halves to even.
    int CalculateInt(int level, int curveMaxLevel) const;
    IncrementalValue Calculate(int level, int curveMaxLevel) const override {
        return {CalculateInt(level, curveMaxLevel)};
    }
};

}  // namespace game
