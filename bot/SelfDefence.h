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

class FightStrategy;

// Whatever the quest, the hero fights back: an awake enemy that has the hero
// as its target and is within reach of a few steps is fought off first (a
// camp's guard that followed the hero into town would otherwise strike it
// down while it works). Off while the hero is aboard its ship.
class SelfDefence {
public:
    static constexpr float kDefenceRange = 8;

    SelfDefence();
    ~SelfDefence();

    // The fight's next action while an attacker is on the hero, else none.
    std::optional<BotAction> NextAction(const BotView& view);

    // Living, awake enemies targeting the hero within kDefenceRange of it.
    static std::vector<game::Damageable*> Attackers(const engine::Vector3& hero);

private:
    std::unique_ptr<FightStrategy> _fight;
};

}  // namespace bot
