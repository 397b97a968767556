/*
 * Draws one stat as a text and a bar, with an optional second pair for the value after an upgrade.
 * The three Initialize overloads lead to one place: the IncrementalValue one picks the integer or
 * float overload, and these format the labels, compute the bar fractions and pass both to Show.
 * Show is the one step that touches the widgets, and it skips those that are not assigned.
 */
#include "game/inventory/StatUIElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/extensions/FloatExtensions.h"
#include "game/extensions/IntegerExtensions.h"

namespace game {

ENGINE_REGISTER_TYPE(StatUIElement)

void StatUIElement::Reflect(engine::TypeBuilder& t) {
    t.Field("prefix", &StatUIElement::prefix)
        .Field("suffix", &StatUIElement::suffix)
        .Field("floatFormat", &StatUIElement::floatFormat)
        .Field("valueText", &StatUIElement::valueText)
        .Field("valueSlider", &StatUIElement::valueSlider)
        .Field("upgradeValueText", &StatUIElement::upgradeValueText)
        .Field("upgradeValueSlider", &StatUIElement::upgradeValueSlider);
}

// A value of 5 between 0 and 20 gives 0.25 + 0.1 = 0.35. The result is not capped here: the
// minimum gives 0.1 and the maximum 1.1.
float StatUIElement::BarFraction(float value, float minValue, float maxValue) {
    const float width = maxValue - minValue;
    // One definition of a type (or equal ends) gives no range: the bar is full, not NaN.
    if (!(width > 0) || !std::isfinite(width)) return 1.0f;
    const float fraction = (value - minValue) / width + kBarRaise;
    // A value that is itself infinite or not a number also ends as a full bar.
    return std::isfinite(fraction) ? fraction : 1.0f;
}

// The integer form drops any fraction and ignores floatFormat.
std::string StatUIElement::Format(float value, bool isInteger) const {
    return isInteger ? IntegerExtensions::LargeIntToString(static_cast<int>(value))
                     : FloatExtensions::LargeFloatToString(value, floatFormat);
}

void StatUIElement::Initialize(float value, float minValue, float maxValue,
                               std::optional<float> upgradeValue) {
    std::optional<std::string> upgradeLabel;
    float upgradeBar = 0;
    // The label shows the gain while the bar shows the upgraded value itself. Going from 4 to 6 in
    // a range of 0 to 20 formats a gain of 2 and sets the second bar to 0.3 + 0.1 = 0.4.
    if (upgradeValue) {
        upgradeLabel = "+" + Format(*upgradeValue - value, false);
        upgradeBar = BarFraction(*upgradeValue, minValue, maxValue);
    }
    Show(Format(value, false), BarFraction(value, minValue, maxValue), upgradeLabel, upgradeBar);
}

void StatUIElement::Initialize(int value, int minValue, int maxValue,
                               std::optional<int> upgradeValue) {
    std::optional<std::string> upgradeLabel;
    float upgradeBar = 0;
    if (upgradeValue) {
        // The difference is taken between integers and converted afterwards, as Format accepts a
        // float.
        upgradeLabel = "+" + Format(static_cast<float>(*upgradeValue - value), true);
        upgradeBar = BarFraction(static_cast<float>(*upgradeValue), static_cast<float>(minValue),
                                 static_cast<float>(maxValue));
    }
    Show(Format(static_cast<float>(value), true),
         BarFraction(static_cast<float>(value), static_cast<float>(minValue),
                     static_cast<float>(maxValue)),
         upgradeLabel, upgradeBar);
}

void StatUIElement::Initialize(const IncrementalValue& value, const IncrementalValue& minValue,
                               const IncrementalValue& maxValue,
                               std::optional<IncrementalValue> upgradeValue) {
    // The kind of the current value decides for all four, so the minimum, maximum and upgrade are
    // read as the same kind and stay comparable.
    if (value.IsInteger()) {
        std::optional<int> upgrade;
        if (upgradeValue) upgrade = upgradeValue->AsInt();
        Initialize(value.AsInt(), minValue.AsInt(), maxValue.AsInt(), upgrade);
        return;
    }
    std::optional<float> upgrade;
    if (upgradeValue) upgrade = upgradeValue->AsFloat();
    Initialize(value.AsFloat(), minValue.AsFloat(), maxValue.AsFloat(), upgrade);
}

void StatUIElement::Show(const std::string& valueLabel, float bar,
                         const std::optional<std::string>& upgradeLabel, float upgradeBar) {
    // The prefix and suffix go around the current value only; the upgrade label is shown without
    // them.
    if (engine::Text* text = valueText.Get()) text->SetText(prefix + valueLabel + suffix);
    if (engine::Slider* slider = valueSlider.Get()) slider->SetValueWithoutNotify(bar);
    if (engine::Text* text = upgradeValueText.Get()) {
        // Switched both ways on each call, so a bar reused for an item without an upgrade does not
        // keep the previous item's label.
        text->GetGameObject().SetActive(upgradeLabel.has_value());
        if (upgradeLabel) text->SetText(*upgradeLabel);
    }
    if (engine::Slider* slider = upgradeValueSlider.Get()) {
        slider->GetGameObject().SetActive(upgradeLabel.has_value());
        if (upgradeLabel) slider->SetValueWithoutNotify(upgradeBar);
    }
}

}  // namespace game
