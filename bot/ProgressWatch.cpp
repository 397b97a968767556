/*
 * Decides from a stream of samples whether the run is stuck. Two clocks run: one restarts when the
 * quest or its progress changes, the other on any progress, including new ground. Once stuck, the
 * verdict stays.
 */
#include "bot/ProgressWatch.h"

#include <algorithm>
#include <cmath>

namespace bot {

ProgressWatch::Cell ProgressWatch::CellOf(const engine::Vector3& position) const {
    // With moveDistance 1 a square is 2 wide. Rounding down puts x = -0.5 in square -1 and x = 0.5
    // in square 0; truncating would merge them.
    const float side = 2 * moveDistance;
    return {static_cast<int>(std::floor(position.x / side)),
            static_cast<int>(std::floor(position.z / side))};
}

bool ProgressWatch::IsNewGround(const ProgressSample& s) const {
    return std::find(_visited.begin(), _visited.end(), CellOf(s.heroPosition)) == _visited.end();
}

bool ProgressWatch::IsProgress(const ProgressSample& s) const {
    const engine::Vector3 moved = s.heroPosition - _last.heroPosition;
    return s.questNo != _last.questNo || s.questProgress != _last.questProgress ||
           s.inventoryStamp != _last.inventoryStamp ||
           (s.waitedCountdown >= 0 && s.waitedCountdown != _last.waitedCountdown) ||
           (glm::length(moved) > moveDistance && IsNewGround(s));
}

bool ProgressWatch::Observe(const ProgressSample& sample, float deltaSeconds) {
    if (_isStuck) return true;
    // This clock ignores inventory, movement and countdowns.
    if (!_hasSample || sample.questNo != _last.questNo ||
        sample.questProgress != _last.questProgress)
        _questSeconds = 0;
    else
        _questSeconds += std::max(0.0f, deltaSeconds);
    if (_questSeconds >= questStallSeconds) return _isStuck = true;
    // The anchor stays where the last progress was, so slow creeping adds up.
    if (!_hasSample || IsProgress(sample)) {
        // Mere movement, or a countdown tick, keeps the visited squares, so walking back over them
        // does not count again.
        const bool isOnlyMoved = _hasSample && sample.questNo == _last.questNo &&
                                 sample.questProgress == _last.questProgress &&
                                 sample.inventoryStamp == _last.inventoryStamp;
        if (!isOnlyMoved) _visited.clear();
        // The anchor's square and the new one both count as walked.
        if (_visited.empty()) _visited.push_back(CellOf(sample.heroPosition));
        if (IsNewGround(sample)) _visited.push_back(CellOf(sample.heroPosition));
        _last = sample;
        _hasSample = true;
        _idleSeconds = 0;
        return false;
    }
    // Negative time is dropped, so the clock cannot run backwards.
    _idleSeconds += std::max(0.0f, deltaSeconds);
    _isStuck = _idleSeconds >= stuckSeconds;
    return _isStuck;
}

}  // namespace bot
