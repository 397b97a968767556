#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

// One stat line of an upgrade panel: prefix, value and suffix in one text.
class UpgradeStatUIElement : public engine::Behaviour {
public:
    std::string prefix;
    std::string suffix;
    std::string floatFormat = "0.0";
    engine::Ref<engine::Text> valueText;
    engine::Ref<engine::Slider> valueSlider;
    engine::Ref<engine::Text> upgradeValueText;
    engine::Ref<engine::Slider> upgradeValueSlider;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("prefix", &UpgradeStatUIElement::prefix)
            .Field("suffix", &UpgradeStatUIElement::suffix)
            .Field("floatFormat", &UpgradeStatUIElement::floatFormat)
            .Field("valueText", &UpgradeStatUIElement::valueText)
            .Field("valueSlider", &UpgradeStatUIElement::valueSlider)
            .Field("upgradeValueText", &UpgradeStatUIElement::upgradeValueText)
            .Field("upgradeValueSlider", &UpgradeStatUIElement::upgradeValueSlider);
    }

    // Whole numbers in the large-number format, floats in the large-float
    // format with floatFormat.
    void Initialize(const IncrementalValue& value);
    // The text Initialize writes.
    std::string Format(const IncrementalValue& value) const;
};

}  // namespace game
