#pragma once
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

// One stat bar: the value as text between prefix and suffix, and a bar of
// where it lies between min and max, raised by 0.1 so it is never quite
// empty. A range without width (max not above min) shows full. An upgrade
// value adds "+difference" and a second bar.
class StatUIElement : public engine::Behaviour {
public:
    static constexpr float kBarRaise = 0.1f;

    std::string prefix;
    std::string suffix;
    std::string floatFormat = "0.0";
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Slider> valueSlider;
    engine::Ref<engine::Text> upgradeValueText;
    engine::Ref<engine::Slider> upgradeValueSlider;

    static void Reflect(engine::TypeBuilder& t);

    void Initialize(float value, float minValue, float maxValue,
                    std::optional<float> upgradeValue = std::nullopt);
    void Initialize(int value, int minValue, int maxValue,
                    std::optional<int> upgradeValue = std::nullopt);
    void Initialize(const IncrementalValue& value, const IncrementalValue& minValue,
                    const IncrementalValue& maxValue,
                    std::optional<IncrementalValue> upgradeValue = std::nullopt);

    // Where value lies on the bar: (value - min) / (max - min) + 0.1, full
    // when the range has no width.
    static float BarFraction(float value, float minValue, float maxValue);

private:
    void Show(const std::string& valueLabel, float bar,
              const std::optional<std::string>& upgradeLabel, float upgradeBar);
    std::string Format(float value, bool isInteger) const;
};

}  // namespace game
