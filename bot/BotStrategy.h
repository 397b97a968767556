#pragma once
#include <string>

#include "bot/BotAction.h"
#include "engine/core/Math.h"

namespace bot {

// What every strategy is told each frame.
struct BotView {
    engine::Vector3 heroPosition{0, 0, 0};
    // Game seconds since the last frame.
    float deltaSeconds = 0;
    // The last walk got no nearer: no way on the ground, or the hero pushes
    // against something for a while. walkPoint is where it was headed.
    bool isWalkBlocked = false;
    engine::Vector3 walkPoint{0, 0, 0};
    // Taps the bot has put down so far: a tap asked for in one frame shows
    // here from the next on.
    int tapCount = 0;
    // The hero is aboard the player's ship: heroPosition is the ship's, and
    // walks sail over the water mesh.
    bool isInShip = false;
};

// One way of playing a goal: read the game's state, return the next action.
// Strategies never act on the game; the bot turns their actions into input.
class BotStrategy {
public:
    virtual ~BotStrategy() = default;
    virtual BotAction NextAction(const BotView& view) = 0;
};

// Formats a point for the bot's lines: "(1.2, 0.0, -3.4)".
std::string PointText(const engine::Vector3& p);

}  // namespace bot
