#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/building/Building.h"

namespace game {

// The ruin that stands in for a collapsed building. Its construction is the
// repair: paying it raises the ruin to level 1, which repairs the original
// building and puts the ruin away.
//
// A ruin the level placed under its building keeps its own level id for the
// repair's payments and reads its level under the building's id + "_Collapse_"
// + the collapse count; repaired, it goes back under the building, hidden,
// and stands as the template of the next collapse's copy. A ruin copied from
// the template takes the building's id + "_Collapse" (no count: the same keys
// on every launch while collapsed, so a half-paid repair is kept); repaired,
// the copy is removed.
class CollapsedBuilding : public Building {
public:
    static void Reflect(engine::TypeBuilder& t) { Building::Reflect(t); }

    static std::string RuinID(const std::string& buildingId, int collapsingCount) {
        return buildingId + "_Collapse_" + std::to_string(collapsingCount);
    }
    static std::string CopiedRuinID(const std::string& buildingId) {
        return buildingId + "_Collapse";
    }

    using Building::Initialize;
    // Stands in for building (already counted as collapsed once more) and shows itself.
    void Initialize(Building& building);
    Building* OriginalBuilding() const { return _originalBuilding.Get(); }
    // Its repair was paid in this run: the construction is used up.
    bool IsRepairSpent() const { return _isRepairSpent; }
    // Set by the building on a ruin it copied from its template.
    void MarkAsCopy() { _isCopy = true; }
    bool IsCopy() const { return _isCopy; }

    void LevelUpped(bool isJustNow) override;

private:
    void PutAway(Building& original);

    engine::Ref<Building> _originalBuilding;
    bool _isRepairSpent = false;
    bool _isCopy = false;
};

}  // namespace game
