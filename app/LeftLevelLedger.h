#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/GameObjectFwd.h"

namespace engine {
class PreferencesStore;
}

namespace game {
class InventoryItem;
}

namespace app {

// What the saved game says was paid into spend areas, read from their saved
// records alone: a level the hero has left is no longer loaded, but the store
// keeps its records, and its template still tells what each area asks.
class LeftLevelLedger {
public:
    using Counts = std::map<std::string, int64_t>;
    struct Area {
        std::string id;
        Counts paid;
    };

    // Required minus owed, by item kind, for the area saved under
    // areaId + "_ItemRequirementsSave"; empty when it has no readable record
    // (never offered, or kept aside as unreadable).
    static Counts PaidInto(const engine::PreferencesStore& store, const std::string& areaId,
                           const std::vector<game::InventoryItem>& required);

    // Every spend area of a level template with a readable record, in
    // hierarchy order, named as the level names them once loaded: the hexes
    // with a price, the phases of each building's constructions and the
    // unlockable areas.
    static std::vector<Area> OfLevel(const engine::GameObject& level,
                                     const engine::PreferencesStore& store);
};

}  // namespace app
