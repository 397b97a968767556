#pragma once
#include "engine/core/TypeInfo.h"
#include "game/unlockable_areas/ItemRequirements.h"

namespace game {

class ItemData;

// One level's recipe of a conversion building.
struct ConversionBuildingLevelProperties {
    ItemRequirements itemRequirements;
    ItemData* resultItemData = nullptr;
    int resultItemCount = 1;

    static void Reflect(engine::TypeBuilder& t);
};

}  // namespace game
