#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace bot {

// What the stuck rule compares from one frame to the next.
struct ProgressSample {
    int questNo = -1;
    float questProgress = 0;
    // Any change of the inventory changes this.
    std::uint64_t inventoryStamp = 0;
    engine::Vector3 heroPosition{0, 0, 0};
    // Whole seconds left of a countdown the quest waits on (the next wave),
    // or -1: a clock still running is no stuck run.
    int waitedCountdown = -1;
};

// The stuck rule: the run makes progress while the quest number or its
// progress changes, the inventory changes, a countdown the quest waits on
// ticks, or the hero gets more than
// moveDistance away from where it stood at the last progress into ground it
// has not been on since the quest or the inventory last changed (squares of
// twice moveDistance), so circling round a spot it cannot reach is no
// progress. With none of these for stuckSeconds of game time the bot is
// stuck. So is a run whose quest and its progress stay put for
// questStallSeconds, whatever else changes: a building that eats what the
// hero gathers changes the inventory forever, and a run must end.
class ProgressWatch {
public:
    float stuckSeconds = 60;
    float moveDistance = 1;
    // Longer than the wait for a wave and its fight.
    float questStallSeconds = 900;

    // Takes this frame's sample after deltaSeconds of game time; true once
    // the run is stuck (and from then on).
    bool Observe(const ProgressSample& sample, float deltaSeconds);
    float SecondsWithoutProgress() const { return _idleSeconds; }
    bool IsStuck() const { return _isStuck; }
    // Stuck because the quest stood still, though other things moved.
    bool IsQuestStalled() const { return _isStuck && _questSeconds >= questStallSeconds; }

private:
    using Cell = std::pair<int, int>;

    bool IsProgress(const ProgressSample& sample) const;
    bool IsNewGround(const ProgressSample& sample) const;
    Cell CellOf(const engine::Vector3& position) const;

    ProgressSample _last;
    // The squares walked since the quest or the inventory last changed.
    std::vector<Cell> _visited;
    bool _hasSample = false;
    float _idleSeconds = 0;
    float _questSeconds = 0;
    bool _isStuck = false;
};

}  // namespace bot
