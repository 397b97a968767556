#pragma once
#include <string>

namespace game {

// The compact count text of every counter the player sees.
class IntegerExtensions {
public:
    // Up to three digits as they are; larger numbers as their leading digits,
    // one decimal and a suffix: 999 -> "999", 1999 -> "1.9K", -1500 -> "-1.5K",
    // 1250000 -> "1.2M".
    static std::string LargeIntToString(int value);
};

}  // namespace game
