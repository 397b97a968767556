#pragma once
#include <string>
#include <string_view>

namespace game {

// The compact text of amounts that may have a fraction.
class FloatExtensions {
public:
    // The value rounded to a whole number (halves to even) decides the
    // length, counting digits only (never the minus sign); below four digits
    // the value itself is written with format ("0.0": 999.4 -> "999.4",
    // -250 -> "-250.0"), otherwise as the integer counters do (999.5 -> "1.0K",
    // -1234.4 -> "-1.2K").
    static std::string LargeFloatToString(float value, std::string_view format);
};

}  // namespace game
