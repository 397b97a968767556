#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "bot/BotStrategy.h"
#include "engine/core/Math.h"

namespace bot {

class ShipDockStrategy;

// Takes the hero over the water when its goal lies on another island: on a
// shore that has no way on the ground to the goal it boards at the nearest
// dock with a ship moored, sails to the free dock nearest the goal and lands
// there; where the ground leads to the goal (or inside an interior, whose
// way out the bot finds by itself) the inner strategy plays.
class CrossWaterStrategy final : public BotStrategy {
public:
    // How often the way on the ground is looked for again, in game seconds.
    static constexpr float kRecheckSeconds = 1;
    // A path that ends farther than this from the goal does not reach it.
    static constexpr float kReachSlack = 2;

    // goal: where the inner strategy is headed now (none: the inner plays).
    using Goal = std::function<std::optional<engine::Vector3>()>;
    CrossWaterStrategy(Goal goal, std::unique_ptr<BotStrategy> inner);
    ~CrossWaterStrategy() override;

    BotAction NextAction(const BotView& view) override;

    // Whether the ground mesh leads from one point to the other.
    static bool IsReachableOnGround(const engine::Vector3& from, const engine::Vector3& to);

private:
    BotAction Sail(const BotView& view, const engine::Vector3& goal);
    BotAction Board(const BotView& view);

    Goal _goal;
    std::unique_ptr<BotStrategy> _inner;
    std::unique_ptr<ShipDockStrategy> _dock;
    bool _isDockBoarding = false;
    bool _isReachable = true;
    float _sinceCheck = kRecheckSeconds;
};

}  // namespace bot
