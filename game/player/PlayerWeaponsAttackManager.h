#pragma once
#include "game/player/WeaponsAttackManager.h"

namespace game {

class HealthController;
class Player;

// The hero's attack manager. The hero attacks on their own: attack mode
// comes on while a target lives and goes 3 s after the last attack once no
// target is left; the health bar shows only in attack mode, and harvesting
// stops while the weapon is out. Space flips the mode by hand.
class PlayerWeaponsAttackManager : public WeaponsAttackManager {
public:
    static constexpr float kIdleSecondsToPutAway = 3;

    static void Reflect(engine::TypeBuilder& t);

    void ManualStart() override;
    void ManualUpdate() override;
    void SwitchToAttackMode() override;
    void SwitchToDefaultMode() override;
    void RefreshStatusByIfInAttackModeOrNot() override;

    Player* GetPlayer() const { return _player.Get(); }

private:
    // An activated enemy camp the player stands in holds the weapon out.
    bool IsInActivatedAttackerArea() const;
    HealthController* GetHealth();

    engine::Ref<Player> _player;
    engine::Ref<HealthController> _healthController;
    float _attackModeEnteredTime = 0;
};

}  // namespace game
