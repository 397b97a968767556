#pragma once
#include <string>

#include "engine/core/TypeInfo.h"
#include "game/utility/incremental_value/IncrementalValueData.h"

namespace game {

// One stat line of an upgradeable: its value by level and the text shown after it.
struct UpgradeStat {
    IncrementalValueData* ValueData = nullptr;
    std::string DisplayValueSuffix;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("ValueData", &UpgradeStat::ValueData).Field("DisplayValueSuffix", &UpgradeStat::DisplayValueSuffix);
    }
};

}  // namespace game
