#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bot/BotStrategy.h"
#include "engine/core/Ref.h"

namespace game {
class Damageable;
}

namespace bot {

// Fights: walks into striking range of the nearest living foe and stands
// there (walking cancels the hero's attacks, which come by themselves in
// attack mode); below a share of its health it falls back to a safe point
// and stands until healed again. Done once no foe is left.
class FightStrategy final : public BotStrategy {
public:
    // Where the hero strikes from: inside a sword's reach.
    static constexpr float kStrikeRange = 1.2f;
    static constexpr float kRetreatHealthShare = 0.3f;
    static constexpr float kResumeHealthShare = 0.8f;
    // A hero that does not heal at the safe point fights on after this long.
    static constexpr float kMaxRetreatWait = 10;

    // The foes to beat, read afresh each frame (the gone, inactive and dead
    // are skipped); safePoint is where it retreats to (none: where it stood
    // when the fight began).
    using Foes = std::function<std::vector<game::Damageable*>()>;
    FightStrategy(Foes foes, std::optional<engine::Vector3> safePoint, std::string what);

    BotAction NextAction(const BotView& view) override;

    // The nearest living, active foe, or null.
    static game::Damageable* Nearest(const std::vector<game::Damageable*>& foes,
                                     const engine::Vector3& from);
    // The hero's health as a share of its maximum (1 without a hero).
    static float HeroHealthShare();
    bool IsRetreating() const { return _isRetreating; }

private:
    Foes _foes;
    std::optional<engine::Vector3> _safePoint;
    std::string _what;
    bool _isRetreating = false;
    float _retreatWait = 0;
    float _lastShare = 1;
};

}  // namespace bot
