/*
 * Checks an enemy's numbers once the asset is loaded and replaces bad ones with the defaults.
 */
#include "game/enemy_wave/EnemyData.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyData)

namespace {

// NaN and infinity fail for both kinds of bound. DamagePower 0 passes as inclusive, while
// MaxHealth 0 is replaced by 3.
void KeepAtLeast(const EnemyData& data, const char* field, float& value, float minimum,
                 float fallback, bool isInclusive) {
    const bool isValid = std::isfinite(value) && (isInclusive ? value >= minimum : value > minimum);
    if (isValid) return;
    engine::Log::Error(data.ResourcePath() + ": " + field + " " + std::to_string(value) +
                       " is out of range; using " + std::to_string(fallback));
    value = fallback;
}

}  // namespace

void EnemyData::OnLoaded() {
    // A fresh instance supplies the fallbacks, so the header's initial values stay their single
    // source.
    const EnemyData defaults;
    KeepAtLeast(*this, "DetectRange", DetectRange, 0, defaults.DetectRange, false);
    KeepAtLeast(*this, "AttackRange", AttackRange, 0, defaults.AttackRange, false);
    KeepAtLeast(*this, "MaxHealth", MaxHealth, 0, defaults.MaxHealth, false);
    KeepAtLeast(*this, "DamagePower", DamagePower, 0, defaults.DamagePower, true);
}

}  // namespace game
