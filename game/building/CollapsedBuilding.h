#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/building/Building.h"

namespace game {

// The ruin that stands in for a collapsed building. Its construction is the
// repair: paying it raises the ruin to level 1, which repairs the original
// building and removes the ruin. Its id is the building's id + "_Collapse_" +
// the building's collapse count, so every collapse starts its own repair from
// level 0.
class CollapsedBuilding : public Building {
public:
    static void Reflect(engine::TypeBuilder& t) { Building::Reflect(t); }

    static std::string RuinID(const std::string& buildingId, int collapsingCount) {
        return buildingId + "_Collapse_" + std::to_string(collapsingCount);
    }

    using Building::Initialize;
    // Stands in for building (already counted as collapsed once more) and shows itself.
    void Initialize(Building& building);
    Building* OriginalBuilding() const { return _originalBuilding.Get(); }

    void LevelUpped(bool isJustNow) override;

private:
    engine::Ref<Building> _originalBuilding;
};

}  // namespace game
