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
// (over the water if it must) and fights them; the quest goes on after.
class TownDefence {
public:
    // A landing party this near the centre tower is fought.
    static constexpr float kTownRadius = 30;

    TownDefence();
    ~TownDefence();

    // The defence's next action while the town is attacked, else none.
    std::optional<BotAction> NextAction(const BotView& view);

    // The running wave's enemies and the landing parties near the tower.
    static std::vector<game::Damageable*> Attackers();

private:
    std::unique_ptr<BotStrategy> _defence;
};

}  // namespace bot
