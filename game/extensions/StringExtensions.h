#pragma once
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace game {

// Highlighted log lines.
class StringExtensions {
public:
    // "<color=#RRGGBB>log</color>": each channel times 255, truncated to a
    // byte (out-of-range channels are held to 0..255); alpha is not written.
    static std::string LogColor(std::string_view log, const engine::Color& color);
};

}  // namespace game
