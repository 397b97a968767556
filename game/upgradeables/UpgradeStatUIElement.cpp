/*
 * Writes one stat value as text between its prefix and suffix, choosing the integer or the float
 * format by the value's own kind.
 */
#include "game/upgradeables/UpgradeStatUIElement.h"

#include "game/extensions/FloatExtensions.h"
#include "game/extensions/IntegerExtensions.h"

namespace game {

ENGINE_REGISTER_TYPE(UpgradeStatUIElement)

std::string UpgradeStatUIElement::Format(const IncrementalValue& value) const {
    const std::string number = value.IsInteger() ? IntegerExtensions::LargeIntToString(value.AsInt())
                                                 : FloatExtensions::LargeFloatToString(value.AsFloat(), floatFormat);
    return prefix + number + suffix;
}

void UpgradeStatUIElement::Initialize(const IncrementalValue& value) {
    // Without a text assigned, nothing is written.
    if (engine::Text* text = valueText.Get()) text->SetText(Format(value));
}

}  // namespace game
