/*
 * Reports bad levels and empty lists with the asset's path, while the calculation carries on with
 * a fallback.
 */
#include "game/utility/incremental_value/IncrementalValueData.h"

#include <string>

#include "engine/core/Log.h"

namespace game {

ENGINE_REGISTER_TYPE(IncrementalValueData)

int IncrementalValueData::CheckedLevel(int level) const {
    // Level -3 is read as 0, which keeps the list index of the derived classes in range. The error
    // is logged on each such call.
    if (level >= 0) return level;
    engine::Log::Error("Incremental value '" + ResourcePath() + "': level " + std::to_string(level) +
                       " is negative; level 0 is used");
    return 0;
}

void IncrementalValueData::CheckListNotEmpty(size_t count) const {
    if (count > 0) return;
    engine::Log::Error("Incremental value '" + ResourcePath() +
                       "': valuesByLevel is empty; every level without the curve reads 0");
}

}  // namespace game
