/*
 * Keeps a spawn point's membership in the wave manager in step with its being switched on or off,
 * with _isAddedToManager preventing a second registration.
 */
#include "game/enemy_wave/EnemyWaveSpawnPoint.h"

#include "engine/core/GameObject.h"
#include "game/enemy_wave/EnemyWavesManager.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWaveSpawnPoint)

void EnemyWaveSpawnPoint::Start() {
    if (_isAddedToManager) return;
    if (EnemyWavesManager* manager = EnemyWavesManager::Instance())
        manager->ASpawnPointAppeared(*this);
    // Marked in any case: a level without a manager has no waves to join.
    _isAddedToManager = true;
}

void EnemyWaveSpawnPoint::JoinManager(EnemyWavesManager& manager) {
    manager.ASpawnPointAppeared(*this);
    _isAddedToManager = true;
}

void EnemyWaveSpawnPoint::OnEnable() {
    if (_isAddedToManager) return;
    EnemyWavesManager* manager = EnemyWavesManager::Instance();
    if (!manager) return;
    manager->ASpawnPointAppeared(*this);
    _isAddedToManager = true;
}

void EnemyWaveSpawnPoint::OnDisable() {
    if (!_isAddedToManager) return;
    EnemyWavesManager* manager = EnemyWavesManager::Instance();
    // Without a manager the flag stays set, so switching the point on again does not register it;
    // JoinManager still does, as it ignores the flag.
    if (!manager) return;
    manager->ASpawnPointDisappeared(*this);
    _isAddedToManager = false;
}

}  // namespace game
