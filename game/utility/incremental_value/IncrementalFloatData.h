#pragma once
#include <vector>

#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

// Float values by level: the list gives levels 0 to n - 1, and each level
// beyond adds valueIncreaseAmountPerLevel to the last entry.
class IncrementalFloatData : public IncrementalValueData {
public:
    std::vector<float> valuesByLevel;
    float valueIncreaseAmountPerLevel = 0;

    static void Reflect(engine::TypeBuilder& t) {
        IncrementalValueData::Reflect(t);
        t.Field("valuesByLevel", &IncrementalFloatData::valuesByLevel)
            .Field("valueIncreaseAmountPerLevel", &IncrementalFloatData::valueIncreaseAmountPerLevel);
    }

    void OnLoaded() override { CheckListNotEmpty(valuesByLevel.size()); }

    float CalculateWithoutCurve(int level) const;
    // The curve value rounded to two decimals, halves to even.
    float CalculateFloat(int level, int curveMaxLevel) const;
    IncrementalValue Calculate(int level, int curveMaxLevel) const override {
        return {CalculateFloat(level, curveMaxLevel)};
    }
};

}  // namespace game
