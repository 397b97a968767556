#pragma once
#include <memory>
#include <string>

#include "bot/BotStrategy.h"
#include "bot/GatherItemStrategy.h"
#include "bot/PriceGatherer.h"
#include "bot/PaySpendAreaStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class Hex;
class HexUnlockPoint;
class PlayerHexDetector;
}  // namespace game

namespace bot {

// Unlocks a hex as a player does: gathers what its price asks that the hero
// holds too little of, walks onto an unlock point that faces it, and once the
// hero's travelling spend area is offered for that hex, pays it off standing
// in it. A hex no point faces yet (beyond a bridge of locked hexes) is
// reached by unlocking, one by one, the offered hex nearest to it. Without a
// hex of its own it unlocks the nearest hex any unlock point offers, one
// after the other (for quests that count unlocks).
class UnlockHexStrategy final : public BotStrategy {
public:
    // Standing on the point this long without an offer: step off and on.
    static constexpr float kOfferWaitSeconds = 2;
    static constexpr float kStepBackDistance = 3;

    explicit UnlockHexStrategy(game::Hex* hex);
    BotAction NextAction(const BotView& view) override;

    // The bound unlock point nearest from that faces hex (any locked hex the
    // hero may unlock when hex is null), or null.
    static game::HexUnlockPoint* NearestPoint(const game::Hex* hex, const engine::Vector3& from);
    // The bound point whose locked target lies nearest to goal, or null.
    static game::HexUnlockPoint* PointToward(const game::Hex& goal);

private:
    BotAction Approach(const BotView& view, game::HexUnlockPoint& point, const std::string& what);

    engine::Ref<game::Hex> _hex;
    bool _isAnyHex;
    PriceGatherer _gatherer;
    std::unique_ptr<PaySpendAreaStrategy> _pay;
    engine::Ref<game::Hex> _payHex;
    float _waitedSeconds = 0;
    bool _isSteppingBack = false;
    engine::Vector3 _stepBackPoint{0, 0, 0};
};

}  // namespace bot
