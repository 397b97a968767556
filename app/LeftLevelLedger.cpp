/*
 * Works out how much was paid into the spend areas of a level from the preferences store and the
 * level's template. OfLevel walks the template's buildings, hexes and unlockable areas and
 * rebuilds the id each is saved under; PaidInto then subtracts what the record still lists as owed
 * from what the template asks. The ids must match those used when the records were saved, or the
 * records are not found.
 */
#include "app/LeftLevelLedger.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/JsonRecord.h"
#include "engine/data/PreferencesStore.h"
#include "game/building/Building.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/controllers/LevelController.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/inventory/InventoryItemListRecord.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/unlockable_areas/UnlockableArea.h"

namespace app {

namespace {

using Area = LeftLevelLedger::Area;

void AddIfSaved(std::vector<Area>& out, const engine::PreferencesStore& store,
                const std::string& id, const std::vector<game::InventoryItem>& required) {
    // An area that was offered but not paid into still has an entry with 0 for each required item,
    // so it is listed; an empty result means there is nothing to report.
    LeftLevelLedger::Counts paid = LeftLevelLedger::PaidInto(store, id, required);
    if (!paid.empty()) out.push_back({id, std::move(paid)});
}

// The phases of a building's constructions, named as the building's
// constructable names them when the level binds it.
void AddBuilding(std::vector<Area>& out, const engine::PreferencesStore& store,
                 const game::Building& building, const std::string& buildingId) {
    const auto* constructable = building.GetGameObject().GetComponent<game::Constructable>();
    if (!constructable) return;
    const auto& constructions = constructable->Constructions();
    for (size_t i = 0; i < constructions.size(); ++i) {
        const game::Construction* construction = constructions[i].Get();
        // A skipped slot still uses up its index, so the constructions after it keep their ids.
        if (!construction) continue;
        const std::string constructionId =
            game::Constructable::ConstructionID(buildingId, static_cast<int>(i));
        for (size_t k = 0; k < construction->phases.size(); ++k) {
            const game::ConstructionPhase& phase = construction->phases[k];
            if (!phase.FindSpendArea()) continue;  // such a phase is never paid
            AddIfSaved(out, store, game::Construction::PhaseID(constructionId, static_cast<int>(k)),
                       phase.itemRequirements.List);
        }
    }
}

}  // namespace

LeftLevelLedger::Counts LeftLevelLedger::PaidInto(
    const engine::PreferencesStore& store, const std::string& areaId,
    const std::vector<game::InventoryItem>& required) {
    Counts paid;
    const std::string key = areaId + game::SpendArea::SaveKeySuffix;
    if (!store.HasKey(key)) return paid;
    const std::string text = store.GetString(key);
    game::SavedItemList owed;
    if (!game::InventoryItemListRecord::Fault(text, "List").empty() ||
        !engine::JsonRecord::Read(text, owed, key))
        return paid;
    for (const game::InventoryItem& entry : required) {
        int stillOwed = 0;
        // Adds up every saved line of the same item. An item the record no longer lists stays at 0
        // owed and so counts as fully paid.
        for (const game::InventoryItem& saved : owed.List)
            if (saved.UniqueID() == entry.UniqueID()) stillOwed += saved.Count;
        // With 10 asked and 4 owed, 6 were paid. The clamp keeps the result between 0 and the
        // price: 15 owed gives 0, not -5. Entries that share a DataID are summed under it.
        paid[entry.DataID] += entry.Count - std::clamp(stillOwed, 0, entry.Count);
    }
    return paid;
}

std::vector<Area> LeftLevelLedger::OfLevel(const engine::GameObject& level,
                                           const engine::PreferencesStore& store) {
    std::vector<Area> out;
    const auto* controller = level.GetComponent<game::LevelController>();
    if (!controller) return out;
    // Numbered in hierarchy order with the level's prefix, as the level
    // controller numbers them at load.
    const std::string prefix = std::to_string(controller->IndexInSection());
    const auto buildings = level.GetComponentsInChildren<game::Building>(true);
    // With prefix "2" the second building found is "2_Building1", so the order of the search
    // decides the ids.
    for (size_t n = 0; n < buildings.size(); ++n)
        AddBuilding(out, store, *buildings[n], prefix + "_Building" + std::to_string(n));
    // Hex ids are built from map coordinates, so without a map the hexes are left out.
    if (const game::HexMap* map = controller->hexMap.Get())
        for (const game::Hex* hex : level.GetComponentsInChildren<game::Hex>(true)) {
            if (hex->isUnlockedAsDefault || hex->UnlockItemRequirements.List.empty()) continue;
            AddIfSaved(out, store,
                       "Hex" + map->GetHexCoordinates(hex->GetTransform().Position()).ToText(),
                       hex->UnlockItemRequirements.List);
        }
    for (const auto* area : level.GetComponentsInChildren<game::UnlockableArea>(true))
        if (!area->id.empty())
            AddIfSaved(out, store, area->id + game::UnlockableArea::IdSuffix,
                       area->itemRequirements.List);
    return out;
}

}  // namespace app
