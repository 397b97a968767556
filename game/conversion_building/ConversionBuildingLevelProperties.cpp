/*
 * Lists a level's recipe fields for the type system under fixed names: what goes in, which item
 * comes out and how many per conversion.
 */
#include "game/conversion_building/ConversionBuildingLevelProperties.h"

#include "game/inventory/ItemData.h"

namespace game {

void ConversionBuildingLevelProperties::Reflect(engine::TypeBuilder& t) {
    t.Field("itemRequirements", &ConversionBuildingLevelProperties::itemRequirements)
        .Field("resultItemData", &ConversionBuildingLevelProperties::resultItemData)
        .Field("resultItemCount", &ConversionBuildingLevelProperties::resultItemCount);
}

}  // namespace game
