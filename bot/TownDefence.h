#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "bot/BotAction.h"
#include "bot/BotStrategy.h"

namespace game {
class Damageable;
}

namespace bot {

// Whatever the quest, the hero defends the town: while a wave is on, or a
// landing party marches on the centre tower, the hero goes back to the town
// (over the water if it must) and fights them; the quest goes on after. A
// hero away across the water when the next wave is near sails home first
// and waits in the town for it, so the tower does not stand alone.
class TownDefence {
public:
    // A landing party this near the centre tower is fought.
    static constexpr float kTownRadius = 30;
    // A hero across the water heads home this long before the next wave.
    static constexpr float kComeHomeSeconds = 60;
    // How near the tower the hero waits for the wave.
    static constexpr float kWaitRadius = 3;

    TownDefence();
    ~TownDefence();

    // The defence's next action while the town is attacked, else none.
    std::optional<BotAction> NextAction(const BotView& view);
    // Home, or on the way, waiting for the wave about to come.
    bool IsHoldingForWave() const { return _isHoldingForWave; }

    // The running wave's enemies and the landing parties near the tower.
    static std::vector<game::Damageable*> Attackers();

private:
    std::optional<BotAction> ComeHome(const BotView& view);
    bool IsAcrossTheWater(const BotView& view);

    std::unique_ptr<BotStrategy> _defence;
    std::unique_ptr<BotStrategy> _home;
    bool _isHoldingForWave = false;
    bool _isAway = false;
    float _sinceAwayCheck = 1;
};

}  // namespace bot
