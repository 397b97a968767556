/*
 * Looks an icon name up in a fixed table of colours and returns the caller's fallback when no
 * entry matches.
 */
#include "game/ui/ItemIconPalette.h"

#include <array>
#include <utility>

namespace game {

engine::Color ItemIconPalette::ColorOf(const std::string& icon, const engine::Color& fallback) {
    // The size must match the entries: a spare slot would hold a null name, which the comparison
    // below cannot take.
    static const std::array<std::pair<const char*, engine::Color>, 9> kColors = {{
        {"coin", {1.0f, 0.78f, 0.22f, 1}},
        {"wood", {0.72f, 0.47f, 0.25f, 1}},
        {"plank", {0.90f, 0.72f, 0.45f, 1}},
        {"stone", {0.70f, 0.73f, 0.78f, 1}},
        {"gem", {0.37f, 0.78f, 0.95f, 1}},
        {"heart", {0.93f, 0.33f, 0.36f, 1}},
        {"sword", {0.82f, 0.85f, 0.90f, 1}},
        {"shield", {0.50f, 0.70f, 0.90f, 1}},
        {"star", {1.0f, 0.84f, 0.29f, 1}},
    }};
    // Case counts: "Coin" gets the fallback.
    for (const auto& [name, color] : kColors)
        if (icon == name) return color;
    return fallback;
}

}  // namespace game
