#pragma once
#include <string>

#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class Marketplace;
}

namespace bot {

// Sells a kind at the marketplace as a player does: walks onto the
// marketplace point and stands there until the sell screen opens, taps the
// kind's slider at its end (the whole count) and then the sell button. A hero
// who stands inside without the screen opening (set down there at a
// relaunch) steps out and walks in again.
class SellAtMarketplaceStrategy final : public BotStrategy {
public:
    static constexpr float kStandBeforeStepOut = 1.5f;
    static constexpr float kStepOutDistance = 4.0f;

    SellAtMarketplaceStrategy(game::Marketplace& marketplace, std::string itemId);
    BotAction NextAction(const BotView& view) override;

    // The marketplace nearest to a point, or null.
    static game::Marketplace* NearestMarketplace(const engine::Vector3& from);

private:
    BotAction WalkIn(const BotView& view);

    engine::Ref<game::Marketplace> _marketplace;
    std::string _itemId;
    float _stoodInside = 0;
    bool _isSteppingOut = false;
};

}  // namespace bot
