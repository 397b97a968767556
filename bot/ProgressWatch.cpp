#include "bot/ProgressWatch.h"

#include <algorithm>

namespace bot {

bool ProgressWatch::IsProgress(const ProgressSample& s) const {
    const engine::Vector3 moved = s.heroPosition - _last.heroPosition;
    return s.questNo != _last.questNo || s.questProgress != _last.questProgress ||
           s.inventoryStamp != _last.inventoryStamp || glm::length(moved) > moveDistance;
}

bool ProgressWatch::Observe(const ProgressSample& sample, float deltaSeconds) {
    if (_isStuck) return true;
    // The anchor stays where the last progress was, so slow creeping adds up.
    if (!_hasSample || IsProgress(sample)) {
        _last = sample;
        _hasSample = true;
        _idleSeconds = 0;
        return false;
    }
    _idleSeconds += std::max(0.0f, deltaSeconds);
    _isStuck = _idleSeconds >= stuckSeconds;
    return _isStuck;
}

}  // namespace bot
