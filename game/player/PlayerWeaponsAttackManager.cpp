/*
 * Decides when the hero's weapon comes out and goes away, on top of the base manager's targeting
 * and attack pacing. ManualUpdate reads the last target the base recorded and calls the virtual
 * mode switches; their base versions change the mode and call the virtual refresh, so the health
 * bar, the idle clock and the harvest tools follow each switch.
 */
#include "game/player/PlayerWeaponsAttackManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputService.h"
#include "game/damageables/HealthController.h"
#include "game/enemy_wave/AttackerNPCInitializeArea.h"
#include "game/equipment/Weapon.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerWeaponsAttackManager)

void PlayerWeaponsAttackManager::Reflect(engine::TypeBuilder& t) {
    WeaponsAttackManager::Reflect(t);
}

void PlayerWeaponsAttackManager::ManualStart() {
    _player = GetComponent<Player>();
    if (!_player) _player = GetGameObject().GetComponentInParent<Player>();
    GetHealth();
}

HealthController* PlayerWeaponsAttackManager::GetHealth() {
    // Looked up again on later calls for as long as none has been found.
    if (!_healthController && _player)
        _healthController = _player->GetGameObject().GetComponent<HealthController>();
    return _healthController.Get();
}

void PlayerWeaponsAttackManager::ManualUpdate() {
    // Through the mode operations, so a dead hero stays unarmed and the
    // health bar follows.
    if (engine::InputService::Current().WasKeyPressed(engine::Key::Space)) {
        if (_isInAttackMode)
            SwitchToDefaultMode();
        else
            SwitchToAttackMode();
    }
    const Damageable* last = LastTarget();
    const bool isLastTargetAlive = last && last->IsAlive();
    if (_isInAttackMode) {
        const float now = static_cast<float>(engine::Runtime::Current().GetTime().time);
        // Idle since the last attack, or since the weapon came out when it
        // has not struck yet: a weapon taken out by hand stays out a while.
        const float idleSince = std::max(LastAttackedTime(), _attackModeEnteredTime);
        // With the weapon out at 10 s and the last attack at 12 s, idleSince is 12 and the weapon
        // may go away from 15 s on.
        if (now - idleSince >= kIdleSecondsToPutAway && !isLastTargetAlive &&
            !IsInActivatedAttackerArea())
            SwitchToDefaultMode();
    } else if (isLastTargetAlive) {
        SwitchToAttackMode();
    }
}

bool PlayerWeaponsAttackManager::IsInActivatedAttackerArea() const {
    const Player* player = _player.Get();
    const AttackerNPCInitializeArea* area =
        player ? player->LastEnteredAttackerArea.Get() : nullptr;
    return area && area->IsActivated();
}

void PlayerWeaponsAttackManager::SwitchToAttackMode() {
    const bool wasInAttackMode = _isInAttackMode;
    WeaponsAttackManager::SwitchToAttackMode();
    // The base leaves the mode as it was when the character is dead or absent; still unarmed,
    // there is no bar to show.
    if (!_isInAttackMode) return;
    // Only a real change starts the idle clock. Repeated calls while armed would otherwise keep
    // pushing the put-away time back.
    if (!wasInAttackMode)
        _attackModeEnteredTime = static_cast<float>(engine::Runtime::Current().GetTime().time);
    if (HealthController* health = GetHealth()) health->CompletelyShowTheUI();
}

void PlayerWeaponsAttackManager::SwitchToDefaultMode() {
    WeaponsAttackManager::SwitchToDefaultMode();
    if (HealthController* health = GetHealth()) health->CompletelyHideTheUI();
}

void PlayerWeaponsAttackManager::RefreshStatusByIfInAttackModeOrNot() {
    // The base goes first, so the animator's mode flag and the weapon are already up to date when
    // tools stop or the cancel trigger fires.
    WeaponsAttackManager::RefreshStatusByIfInAttackModeOrNot();
    if (_isInAttackMode) {
        if (Player* player = _player.Get())
            if (PlayerHarvestManager* harvest = player->GetPlayerHarvestManager())
                harvest->StopToUseAllTools();
    } else {
        SetAnimatorTrigger(kCancelAttackParameter);
    }
}

}  // namespace game
