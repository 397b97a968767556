#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class PreferencesStore;
}

namespace app {

// The hero's part of the saved state's digest.
struct HeroState {
    engine::Vector3 position;
    float health = 0;
};

// A digest that makes runs comparable: FNV-1a 64 over every saved key and its
// value in key order, then the hero's position rounded to the millimetre and
// its health rounded to a thousandth. The same game gives the same digest on
// every run; each field is written with its length, so no two different
// stores run together into the same bytes.
class StateHash {
public:
    static uint64_t Of(const engine::PreferencesStore& store, const std::optional<HeroState>& hero);
    // 16 lower-case hex digits.
    static std::string ToHex(uint64_t hash);
};

}  // namespace app
