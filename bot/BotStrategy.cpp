/*
 * Renders a point with one decimal per axis; snprintf cuts text from extreme coordinates at 95
 * characters.
 */
#include "bot/BotStrategy.h"

#include <cstdio>

namespace bot {

std::string PointText(const engine::Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", static_cast<double>(p.x),
                  static_cast<double>(p.y), static_cast<double>(p.z));
    return text;
}

}  // namespace bot
