#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/tools/MonoSingleton.h"

namespace game {

class Building;
class Damageable;
class Enemy;
class EnemyWaveSpawnPoint;
class EnemyWavesUIManager;
class IncrementalFloatData;
class IncrementalIntegerData;
class Player;
class Quest;
class Villager;

// The town's enemy waves, one manager per level. A countdown runs while the
// player can be attacked; at zero a wave spawns at the spawn points nearest
// the world's origin and marches on the centre tower. Size, bosses and prize
// follow curves by the saved wave number. The wave is won when every spawned
// enemy is gone and lost when the centre tower collapses or the player dies;
// injured villagers and collapsed buildings are counted for the summary.
//
// Saved: "EnemyWaveNo" (the next wave, 0-based; raised by a win),
// "LastSavedWaveTimer" (the countdown left, written when the manager goes,
// on quit and on pause) and "EnemyWavePendingPrize" (a won wave's prize not
// yet taken on the success screen; paid at the next start).
class EnemyWavesManager : public MonoSingleton<EnemyWavesManager> {
public:
    static constexpr const char* kWaveNoKey = "EnemyWaveNo";
    static constexpr const char* kWaveTimerKey = "LastSavedWaveTimer";
    static constexpr const char* kPendingPrizeKey = "EnemyWavePendingPrize";
    static constexpr const char* kCurrencyID = "Currency";
    // Of the spawn points ordered nearest first, one of this many is used.
    static constexpr int kNearestSpawnPoints = 4;
    static constexpr float kSpawnSearchRange = 5;

    // Waves wait until this quest is current or finished; none: no wait.
    engine::Ref<Quest> firstWaveQuest;
    // Split by IsBoss into the normal and the boss templates.
    std::vector<engine::Ref<Enemy>> enemyPrefabs;
    // Enemies in wave n, bosses included (the whole part is used).
    IncrementalFloatData* enemyCountByWaveNoData = nullptr;
    IncrementalFloatData* enemyBossCountByWaveNoData = nullptr;
    IncrementalIntegerData* prizeAmountByWaveNoData = nullptr;
    // Seconds between waves.
    float waveTimer = 300;
    // A wave spawns this many enemies a frame, so a large one does not
    // stall the frame it starts on.
    int enemiesSpawnedPerFrame = 10;

    static void Reflect(engine::TypeBuilder& t);

    // For testers (per runtime): the first countdown of a manager starts at 0,
    // so its wave starts as soon as waves may count.
    static void SetIsWaveAtOnce(bool isAtOnce);
    static bool IsWaveAtOnce();

    // Starts a wave unless one is running: after delay seconds its enemies
    // spawn; with showTheEnemyWaveWithCamera the camera visits them. A wave
    // that has no spawn point or no enemy to spawn is refused with an error
    // line and the countdown starts again.
    void StartANewWave(float delay, bool showTheEnemyWaveWithCamera);
    // The next frame that may count starts the wave.
    void FinishTheWaveTimer() { _timeLeftToNextWave = 0; }
    void CompleteTheWave();
    void SetReadyToNextWave();
    void StopTheWaveAsFail();
    void ContinueAfterFailOrDead();
    // Pays the prize of the last won wave if it is still owed (it is saved
    // owed when the wave is won): into the inventory as currency, in the same
    // save step that clears the debt. Returns the amount paid.
    int PayPendingPrize();

    // Reports from the level.
    void ASpawnPointAppeared(EnemyWaveSpawnPoint& point);
    void ASpawnPointDisappeared(EnemyWaveSpawnPoint& point);
    void AWaveEnemyDisappeared(Enemy& enemy);
    void AWaveEnemyAppeared(Enemy& enemy);
    void AVillagerInjured(Villager& villager);
    void ABuildingCollapsed(Building& building);
    void OnCenterTowerCollapsed();
    void OnPlayerDied();

    bool IsInWave() const { return _isInWave; }
    bool IsWaveStarted() const { return _isWaveStarted; }
    bool IsReadyToNextWave() const { return _isReadyToNextWave; }
    int CompletedWavesCountInCurrentSession() const { return _completedWavesCount; }
    // Waves lost since the scene was loaded.
    int FailedWavesCountInCurrentSession() const { return _failedWavesCount; }
    bool IsPlayerAvailableToWave() const;
    float TimeLeftToNextWave() const { return _timeLeftToNextWave; }
    int EnemyWaveNo() const;
    float LastSavedWaveTimer() const;
    int PendingPrize() const;
    // Enemies of the running wave still standing.
    int WaveEnemiesLeft() const { return static_cast<int>(_spawnedWaveEnemies.size()); }
    int LastSpawnedWaveEnemiesCount() const { return _lastSpawnedWaveEnemiesCount; }
    int InjuredVillagersInWave() const { return static_cast<int>(_injuredVillagersInWave.size()); }
    int CollapsedBuildingsInWave() const {
        return static_cast<int>(_collapsedBuildingsInWave.size());
    }
    int SpawnPointCount() const { return static_cast<int>(_spawnPoints.size()); }
    EnemyWavesUIManager* UIManager() const { return _uiManager.Get(); }
    Quest* FirstWaveQuest() const { return firstWaveQuest.Get(); }
    // The enemies a wave n spawns: all of them and the bosses among them.
    int EnemyCountOfWave(int waveNo) const;
    int BossCountOfWave(int waveNo) const;
    int PrizeOfWave(int waveNo) const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override;

private:
    engine::Sequence SpawnWave(float delay, bool showTheEnemyWaveWithCamera);
    // The reason a wave cannot spawn, or empty when it can.
    std::string WhyTheWaveCannotSpawn(int waveNo) const;
    void RefuseTheWave(int waveNo, const std::string& reason);
    void SpawnAnEnemy(const Enemy& prefab);
    const Enemy* PickTemplate(const std::vector<engine::Ref<Enemy>>& templates) const;
    void EndTheWave();
    void RefreshCounter();
    void SaveTimer() const;
    void WatchThePlayer();
    Damageable* CenterTower() const;
    Player* ThePlayer() const;
    // The player's weapons switch to attack mode for the wave and back to
    // the default mode after it.
    void SwitchPlayerAttackMode(bool isAttackMode);

    engine::Ref<EnemyWavesUIManager> _uiManager;
    std::vector<engine::Ref<Enemy>> _defaultEnemyPrefabs;
    std::vector<engine::Ref<Enemy>> _bossEnemyPrefabs;
    std::vector<engine::Ref<EnemyWaveSpawnPoint>> _spawnPoints;
    std::vector<engine::Ref<Enemy>> _spawnedWaveEnemies;
    std::vector<engine::Ref<Villager>> _injuredVillagersInWave;
    std::vector<engine::Ref<Building>> _collapsedBuildingsInWave;
    engine::SequenceHandle _spawnSequence;
    float _timeLeftToNextWave = 0;
    bool _isReadyToNextWave = false;
    bool _isInWave = false;
    bool _isWaveStarted = false;
    // The player's current death was told (by the player or by the watch).
    bool _isPlayerDeathTold = false;
    int _completedWavesCount = 0;
    int _failedWavesCount = 0;
    int _lastSpawnedWaveEnemiesCount = 0;
};

}  // namespace game
