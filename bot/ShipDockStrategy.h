#pragma once
#include <string>

#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class ShipDock;
}

namespace bot {

// Boards or leaves a ship at a dock as a player does: goes into the dock's
// trigger (walking to board a moored ship, sailing to land at a free dock),
// arriving while moving so the dock arms, and then stands still there until
// the fill bar completes and the hero is aboard or ashore. Inside a dock
// that is not armed (put down there by a relaunch) it steps out and in again.
class ShipDockStrategy final : public BotStrategy {
public:
    ShipDockStrategy(game::ShipDock& dock, bool isEnter);
    BotAction NextAction(const BotView& view) override;

    // The nearest dock the hero can board at (a ship moored) or, for
    // landing, the nearest free dock; null when there is none.
    static game::ShipDock* NearestDock(const engine::Vector3& from, bool isEnter);

private:
    engine::Ref<game::ShipDock> _dock;
    bool _isEnter;
    bool _isInside = false;
    bool _isLeaving = false;
    float _unarmedSeconds = 0;
    engine::Vector3 _outside{0, 0, 0};
};

}  // namespace bot
