#pragma once
#include <variant>

#include "engine/core/Asset.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/AnimationCurveCodec.h"

namespace game {

// A value computed from a level, tagged with its kind: whole numbers from
// IncrementalIntegerData, floats from IncrementalFloatData.
struct IncrementalValue {
    std::variant<int, float> number;

    bool IsInteger() const { return std::holds_alternative<int>(number); }
    // The whole number; a float is truncated toward zero.
    int AsInt() const { return IsInteger() ? std::get<int>(number) : static_cast<int>(std::get<float>(number)); }
    float AsFloat() const {
        return IsInteger() ? static_cast<float>(std::get<int>(number)) : std::get<float>(number);
    }
};

// A definition asset that turns a level number into a value: from a list of
// explicit values extended by a fixed step per level, or, when the caller
// passes a maximum level and the curve is active, from a designer-drawn curve
// over level / maximum level. Prices, production times, capacities and stats
// all read one.
class IncrementalValueData : public engine::Asset {
public:
    bool isCurveActive = false;
    // The value itself (not a factor) at level / maximum level.
    engine::AnimationCurve valueIncreaseCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("isCurveActive", &IncrementalValueData::isCurveActive)
            .Field("valueIncreaseCurve", &IncrementalValueData::valueIncreaseCurve);
    }

    // curveMaxLevel <= 0 forces the list.
    virtual IncrementalValue Calculate(int level, int curveMaxLevel) const = 0;

protected:
    bool UsesCurve(int curveMaxLevel) const { return curveMaxLevel > 0 && isCurveActive; }
    // The curve at level / curveMaxLevel.
    float EvaluateCurve(int level, int curveMaxLevel) const {
        return valueIncreaseCurve.Evaluate(static_cast<float>(level) / static_cast<float>(curveMaxLevel));
    }
    // A negative level is a caller's bug: reported, and read as level 0.
    int CheckedLevel(int level) const;
    // Reports an empty list once, when the asset is loaded.
    void CheckListNotEmpty(size_t count) const;
};

}  // namespace game
