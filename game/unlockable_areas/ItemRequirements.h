#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/FieldContext.h"
#include "engine/core/TypeInfo.h"
#include "game/inventory/InventoryItem.h"

namespace game {

// What is still owed at a spend area: (item id, unique index, remaining count)
// entries in payment order. An entry leaves the list when its count reaches 0,
// so the list always holds exactly what is owed and an empty list means done.
// Saved as compact JSON {"List":[{"DataID":..,"UniqueInventoryIndex":..,"Count":..},...]}
// (read back as a SavedItemList, whose counts may be 0). Configured in content,
// every count must be above 0: a set owing 0 would never complete in play and
// then complete for free after a relaunch, so the content check refuses it.
class ItemRequirements {
public:
    std::vector<InventoryItem> List;

    static void Reflect(engine::TypeBuilder& t) { t.Field("List", &ItemRequirements::List); }

    // Lowers that very entry of the list by decreaseAmount; true when it then
    // reaches 0 or less and so leaves the list. An entry that is not one of
    // this list's is refused with an error line.
    bool DecreaseTargetRequirementCount(InventoryItem& requirement, int decreaseAmount);

    // The first entry of the kind, or null.
    InventoryItem* FindFirstByDataID(const std::string& dataID);
    const InventoryItem* FindFirstByDataID(const std::string& dataID) const;
    // Units of the kind still owed over all its entries.
    int OwedCount(const std::string& dataID) const;
    bool IsEmpty() const { return List.empty(); }

    // Reports every count that is not above 0 at its field path.
    static void CheckCounts(const ItemRequirements& set, engine::ReadContext& context);
};

}  // namespace game

namespace engine {

// A configured requirement set is read as a record, then its counts are checked.
template <>
struct FieldCodec<game::ItemRequirements> {
    using R = game::ItemRequirements;
    static std::string TypeName() { return "record"; }
    static void Read(R& m, const Value& v, ReadContext& c) {
        TypeRegistry::Of<R>().ReadFields(&m, v, c);
        R::CheckCounts(m, c);
    }
    static Value Write(const R& m, const WriteContext& c) {
        return TypeRegistry::Of<R>().WriteFields(&m, c);
    }
    static void Copy(R& d, const R& s, const CopyContext& c) {
        TypeRegistry::Of<R>().CopyFields(&d, &s, c);
    }
    static bool AppendJson(const R& m, std::string& out) {
        return TypeRegistry::Of<R>().AppendFieldsJson(&m, out);
    }
};

}  // namespace engine
