#pragma once
#include <memory>
#include <string>

#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class ConversionBuilding;
}  // namespace game

namespace bot {

// Collects the product of a conversion building (planks from the sawmill)
// until the hero holds a count of it: raises the building first when it
// still stands at level 0, picks up what lies thrown behind it, gathers the
// inputs the hero lacks and stands in the building's spend area to pay them
// (the conversion runs fast while the hero is there).
class ConvertItemStrategy final : public BotStrategy {
public:
    ConvertItemStrategy(game::ConversionBuilding& building, int wantedCount);
    BotAction NextAction(const BotView& view) override;

    // The level's conversion building that makes itemId, or null.
    static game::ConversionBuilding* FindMaker(const std::string& itemId);

private:
    enum class Mode { Build, Pick, Gather, Pay };
    Mode NextMode(const BotView& view) const;
    std::unique_ptr<BotStrategy> MakeFor(Mode mode, const BotView& view) const;

    engine::Ref<game::ConversionBuilding> _building;
    int _wantedCount = 1;
    Mode _mode = Mode::Build;
    std::unique_ptr<BotStrategy> _current;
};

}  // namespace bot
