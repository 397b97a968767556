/*
 * Wraps a log line in a rich text color tag, with the channels written as two hex digits each.
 */
#include "game/extensions/StringExtensions.h"

#include <cmath>
#include <cstdio>

namespace game {
namespace {

// In double precision: 0.015686275f * 255 must give 4, not 3.9999998.
unsigned ChannelByte(float channel) {
    const double scaled = static_cast<double>(channel) * 255.0;
    if (!(scaled > 0)) return 0;  // negative or NaN
    // Capping before the cast keeps the conversion in range and the tag at six hex digits.
    if (scaled >= 255.0) return 255;
    return static_cast<unsigned>(scaled);
}

}  // namespace

std::string StringExtensions::LogColor(std::string_view log, const engine::Color& color) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "<color=#%02X%02X%02X>", ChannelByte(color.x),
                  ChannelByte(color.y), ChannelByte(color.z));
    return std::string(prefix) + std::string(log) + "</color>";
}

}  // namespace game
