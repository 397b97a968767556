/*
 * Pairs an item with a count curve and answers how many are needed at a level; without a curve the
 * answer is 0, so nothing is required.
 */
#include "game/inventory/IncrementalItemRequirement.h"

#include "engine/core/TypeInfo.h"
#include "game/inventory/ItemData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

void IncrementalItemRequirement::Reflect(engine::TypeBuilder& t) {
    t.Field("ItemData", &IncrementalItemRequirement::ItemData)
        .Field("countData", &IncrementalItemRequirement::countData);
}

int IncrementalItemRequirement::Count(int level) const {
    return countData ? countData->CalculateInt(level, -1) : 0;
}

}  // namespace game
