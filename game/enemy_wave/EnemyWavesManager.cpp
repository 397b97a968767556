/*
 * Runs the cycle of countdown, spawning, fight and result. Update lowers _timeLeftToNextWave while
 * IsPlayerAvailableToWave allows, then StartANewWave launches the SpawnWave sequence, which can
 * spread over frames. _isInWave holds from the launch, _isWaveStarted only from the end of
 * spawning, so an empty list before that is not taken for a victory. An empty _spawnedWaveEnemies
 * then completes the wave, while a dead player or a fallen tower fails it. Wave number, countdown
 * and owed prize are kept in the preferences store.
 */
#include "game/enemy_wave/EnemyWavesManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/DebugOptionsRegistry.h"
#include "engine/input/InputService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/navigation/Navigation.h"
#include "game/building/Building.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/damageables/Damageable.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyWaveSpawnPoint.h"
#include "game/enemy_wave/EnemyWavesUIManager.h"
#include "game/extensions/NavmeshExtensions.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/npc/Villager.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/quests/Quest.h"
#include "game/quests/QuestsManager.h"
#include "game/utility/incremental_value/IncrementalFloatData.h"
#include "game/utility/incremental_value/IncrementalIntegerData.h"

namespace game {

ENGINE_REGISTER_TYPE(EnemyWavesManager)

namespace {
engine::PreferencesStore& Store() {
    return engine::Preferences::Current();
}

struct WaveAtOnceSwitch {
    bool isOn = false;
};

// The switch is held by the current Runtime rather than in a static variable, so it belongs to
// that runtime.
WaveAtOnceSwitch& AtOnce() {
    return engine::Runtime::Current().Local<WaveAtOnceSwitch>();
}

// Does nothing when the item is not in the list. Erasing keeps the order of the rest, which
// matters for _spawnPoints: it stays sorted by distance while a wave spawns.
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const T* item) {
    auto it = std::find_if(list.begin(), list.end(),
                           [item](const engine::Ref<T>& r) { return r.Get() == item; });
    if (it != list.end()) list.erase(it);
}
}  // namespace

void EnemyWavesManager::Reflect(engine::TypeBuilder& t) {
    t.Field("firstWaveQuest", &EnemyWavesManager::firstWaveQuest)
        .Field("enemyPrefabs", &EnemyWavesManager::enemyPrefabs)
        .Field("enemyCountByWaveNoData", &EnemyWavesManager::enemyCountByWaveNoData)
        .Field("enemyBossCountByWaveNoData", &EnemyWavesManager::enemyBossCountByWaveNoData)
        .Field("prizeAmountByWaveNoData", &EnemyWavesManager::prizeAmountByWaveNoData)
        .Field("waveTimer", &EnemyWavesManager::waveTimer)
        .Field("enemiesSpawnedPerFrame", &EnemyWavesManager::enemiesSpawnedPerFrame);
}

void EnemyWavesManager::SetIsWaveAtOnce(bool isAtOnce) {
    AtOnce().isOn = isAtOnce;
}

bool EnemyWavesManager::IsWaveAtOnce() {
    return AtOnce().isOn;
}

// --- Saved values ----------------------------------------------------------

int EnemyWavesManager::EnemyWaveNo() const {
    // Counts from 0 and goes up by one with each won wave; a negative saved number is read as 0.
    return std::max(0, Store().GetInt(kWaveNoKey, 0));
}

float EnemyWavesManager::LastSavedWaveTimer() const {
    // With no saved value the full timer is used. If 150 was saved and waveTimer is now 120, the
    // countdown starts at 120.
    const float saved = Store().GetFloat(kWaveTimerKey, waveTimer);
    // A countdown outside 0..waveTimer (or not a number) starts in full.
    if (!(saved >= 0 && saved <= waveTimer)) return waveTimer;
    return saved;
}

int EnemyWavesManager::PendingPrize() const {
    return std::max(0, Store().GetInt(kPendingPrizeKey, 0));
}

void EnemyWavesManager::SaveTimer() const {
    Store().SetFloat(kWaveTimerKey, _timeLeftToNextWave);
}

// --- Curves ------------------------------------------------------------------

int EnemyWavesManager::EnemyCountOfWave(int waveNo) const {
    // The total includes the bosses. A fraction is cut off, so 7.9 gives 7 enemies, and a negative
    // result gives none.
    if (!enemyCountByWaveNoData) return 0;
    return std::max(
        0, static_cast<int>(std::floor(enemyCountByWaveNoData->CalculateWithoutCurve(waveNo))));
}

int EnemyWavesManager::BossCountOfWave(int waveNo) const {
    if (!enemyBossCountByWaveNoData) return 0;
    return std::max(
        0, static_cast<int>(std::floor(enemyBossCountByWaveNoData->CalculateWithoutCurve(waveNo))));
}

int EnemyWavesManager::PrizeOfWave(int waveNo) const {
    return prizeAmountByWaveNoData
               ? std::max(0, prizeAmountByWaveNoData->CalculateWithoutCurve(waveNo))
               : 0;
}

// --- Frame -------------------------------------------------------------------

void EnemyWavesManager::Start() {
    // Templates are split by kind once, so that PickTemplate can draw bosses and others
    // separately; empty slots are left out.
    for (const engine::Ref<Enemy>& prefab : enemyPrefabs) {
        if (!prefab) continue;
        (prefab->IsBoss() ? _bossEnemyPrefabs : _defaultEnemyPrefabs).push_back(prefab);
    }
    // The screens may sit under a screen that is not shown yet.
    _uiManager = engine::Runtime::Current().FindObjectOfType<EnemyWavesUIManager>(true);
    // Points that started before this manager existed join it now.
    for (EnemyWaveSpawnPoint* point :
         engine::Runtime::Current().FindObjectsOfType<EnemyWaveSpawnPoint>())
        if (point->IsActiveAndEnabled()) point->JoinManager(*this);
    // A wave a quest started before this first frame has set the countdown already.
    if (!_isInWave) _timeLeftToNextWave = IsWaveAtOnce() ? 0 : LastSavedWaveTimer();
    // Only a warning: IsPlayerAvailableToWave stays false without a tower, so the countdown stands
    // still, and a wave started by a quest is refused.
    if (!CenterTower())
        engine::Log::Warning("Enemy waves: the level has no centre tower; no wave can start");
    // If the inventory does not exist yet, the debt stays saved and can be paid later.
    if (const int owed = PendingPrize(); owed > 0 && InventoryManager::Instance()) {
        engine::Log::Info("Enemy waves: the prize of the last won wave (" + std::to_string(owed) +
                          ") was not taken; it is paid now");
        PayPendingPrize();
    }
}

void EnemyWavesManager::Update() {
    // Comes before the wave check: if the player and the last enemy die in the same frame, the
    // wave is failed, not won.
    WatchThePlayer();
    // The developer's shortcut to the next wave; Space is also the attack
    // key, so it works only in a run opted into the debug tools.
    if (engine::InputService::Current().WasKeyPressed(engine::Key::Space) &&
        engine::DebugOptionsRegistry::Current().IsOptedIn())
        _timeLeftToNextWave = 0;
    if (_isInWave) {
        // Enemies destroyed outright read as null: they are gone too.
        std::erase_if(_spawnedWaveEnemies, [](const engine::Ref<Enemy>& e) { return !e; });
        // Completion is decided here only; the enemies' reports merely shorten the list.
        if (_isWaveStarted && _spawnedWaveEnemies.empty()) CompleteTheWave();
        return;
    }
    // The countdown pauses here and keeps its value until the player, tower and quest allow it
    // again.
    if (!IsPlayerAvailableToWave()) return;
    // The flag makes this run once per countdown, not on each frame.
    if (!_isReadyToNextWave) SetReadyToNextWave();
    if (_timeLeftToNextWave > 0) {
        // The frame that brings the time to zero or below still refreshes the timer and returns;
        // the wave starts on the next Update that may count.
        _timeLeftToNextWave -= engine::Time::DeltaTime();
        if (EnemyWavesUIManager* ui = _uiManager.Get())
            ui->RefreshTimerUI(_timeLeftToNextWave, waveTimer);
        return;
    }
    StartANewWave(0, false);
}

// Death is found by polling. The flag makes each death reported once, and a player alive again
// clears it so that a later death is reported too.
void EnemyWavesManager::WatchThePlayer() {
    Player* player = ThePlayer();
    if (!player || player->IsAlive()) {
        _isPlayerDeathTold = false;
        return;
    }
    if (!_isPlayerDeathTold) OnPlayerDied();
}

// The countdown is written when the manager goes, on pause and on quit, not on each frame.
// StartANewWave has already reset it, so a save during a wave normally stores a full countdown.
void EnemyWavesManager::OnDestroy() {
    SaveTimer();
}

// A paused mobile app can be ended by the system without a quit call, so the pause has to save as
// well.
void EnemyWavesManager::OnApplicationPause(bool isPaused) {
    if (isPaused) SaveTimer();
}

void EnemyWavesManager::OnApplicationQuit() {
    SaveTimer();
    MonoSingleton<EnemyWavesManager>::OnApplicationQuit();
}

Player* EnemyWavesManager::ThePlayer() const {
    GameManager* game = GameManager::Instance();
    return game ? game->Player.Get() : nullptr;
}

// Null when the level, the tower or its damageable is missing; callers take that as a level where
// no wave can run.
Damageable* EnemyWavesManager::CenterTower() const {
    LevelController* level = LevelController::Current();
    CenterTowerBuilding* tower = level ? level->GetCenterTowerBuilding() : nullptr;
    return tower ? tower->GetDamageable() : nullptr;
}

// Needs a targetable player, if there is one, and a living tower. With a first quest set, the
// waves also wait until that quest is current or completed.
bool EnemyWavesManager::IsPlayerAvailableToWave() const {
    // A level without a hero (a headless check) has nobody to hold the waves back.
    if (Player* player = ThePlayer(); player && !player->IsTargetable()) return false;
    Damageable* tower = CenterTower();
    if (!tower || !tower->IsAlive()) return false;
    const Quest* quest = firstWaveQuest.Get();
    if (!quest) return true;
    if (quest->IsCurrentQuest()) return true;
    QuestsManager* quests = QuestsManager::Instance();
    return quests && quests->IsTargetQuestCompleted(quest);
}

// --- Waves -------------------------------------------------------------------

void EnemyWavesManager::SetReadyToNextWave() {
    _isReadyToNextWave = true;
    if (EnemyWavesUIManager* ui = _uiManager.Get()) ui->OnSetReadyToNextWave();
}

void EnemyWavesManager::StartANewWave(float delay, bool showTheEnemyWaveWithCamera) {
    if (_isInWave) return;
    // Set before the delay, so a second start during it is ignored and the countdown does not run
    // meanwhile.
    _isInWave = true;
    _isReadyToNextWave = false;
    // Whoever starts it (the countdown, a quest), the next wave waits a full
    // timer from here; a wave started early would leave the next one due at once.
    _timeLeftToNextWave = waveTimer;
    // The handle lets EndTheWave stop a wave that is still spawning.
    _spawnSequence = StartSequence(SpawnWave(delay, showTheEnemyWaveWithCamera));
}

// An empty string means the wave can spawn; otherwise the text goes into the log line of
// RefuseTheWave.
std::string EnemyWavesManager::WhyTheWaveCannotSpawn(int waveNo) const {
    if (_spawnPoints.empty()) return "the level has no active spawn point";
    if (!CenterTower()) return "the level has no centre tower to march on";
    const int total = EnemyCountOfWave(waveNo);
    // Bosses are part of the total: 10 enemies with 2 bosses leave 8 others. A boss count above
    // the total is cut to it.
    const int bosses = std::min(BossCountOfWave(waveNo), total);
    const bool hasBosses = bosses > 0 && !_bossEnemyPrefabs.empty();
    const bool hasNormals = total - bosses > 0 && !_defaultEnemyPrefabs.empty();
    // One kind with both a count and a template is enough.
    if (!hasBosses && !hasNormals)
        return "it has no enemy to spawn (check the enemy templates and the count curve)";
    return {};
}

// A refused wave is neither failed nor completed: the wave number and both tallies stay. The full
// timer spaces out the attempts, which would otherwise fail and log again almost at once.
void EnemyWavesManager::RefuseTheWave(int waveNo, const std::string& reason) {
    engine::Log::Error("Enemy wave " + std::to_string(waveNo + 1) + " cannot start: " + reason +
                       "; the countdown starts again");
    _isInWave = false;
    _isWaveStarted = false;
    _timeLeftToNextWave = waveTimer;
    // The timer screen comes back on the next frame that may count.
    _isReadyToNextWave = false;
}

engine::Sequence EnemyWavesManager::SpawnWave(float delay, bool showTheEnemyWaveWithCamera) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    // A point destroyed without being switched off first reads as null.
    std::erase_if(_spawnPoints, [](const engine::Ref<EnemyWaveSpawnPoint>& p) { return !p; });
    const int waveNo = EnemyWaveNo();
    if (const std::string reason = WhyTheWaveCannotSpawn(waveNo); !reason.empty()) {
        RefuseTheWave(waveNo, reason);
        co_return;
    }
    // Nearest to the world origin first, because SpawnAnEnemy draws from the front. Squared
    // lengths give the same order without a root: (3, 0, 4) counts as 25. Null points must be gone
    // by now, as the comparison uses each one.
    std::stable_sort(
        _spawnPoints.begin(), _spawnPoints.end(),
        [](const engine::Ref<EnemyWaveSpawnPoint>& a, const engine::Ref<EnemyWaveSpawnPoint>& b) {
            const engine::Vector3 pa = a->GetTransform().Position();
            const engine::Vector3 pb = b->GetTransform().Position();
            return glm::dot(pa, pa) < glm::dot(pb, pb);
        });
    // The lists are cleared at the start rather than the end of a wave, so that CompleteTheWave
    // can still report the counts.
    _injuredVillagersInWave.clear();
    _collapsedBuildingsInWave.clear();
    _spawnedWaveEnemies.clear();

    // The templates are drawn first, bosses then the others, so a seed gives
    // the same wave however the spawning is spread over frames.
    const int total = EnemyCountOfWave(waveNo);
    // Without boss templates the whole total goes to the other enemies.
    const int bosses = _bossEnemyPrefabs.empty() ? 0 : std::min(BossCountOfWave(waveNo), total);
    std::vector<const Enemy*> toSpawn;
    for (int i = 0; i < bosses; ++i) toSpawn.push_back(PickTemplate(_bossEnemyPrefabs));
    if (!_defaultEnemyPrefabs.empty())
        for (int i = bosses; i < total; ++i) toSpawn.push_back(PickTemplate(_defaultEnemyPrefabs));

    if (EnemyWavesUIManager* ui = _uiManager.Get()) ui->OnWaveStart();
    // At least 1, or the remainder below would divide by zero. With 3 per frame, 7 enemies come as
    // 3, 3 and 1.
    const int perFrame = std::max(1, enemiesSpawnedPerFrame);
    for (size_t i = 0; i < toSpawn.size(); ++i) {
        if (i > 0 && i % static_cast<size_t>(perFrame) == 0) {
            RefreshCounter();
            co_await engine::NextFrame{};
            // Points can vanish during the frame waited. SpawnAnEnemy indexes the list and needs
            // at least one entry.
            std::erase_if(_spawnPoints,
                          [](const engine::Ref<EnemyWaveSpawnPoint>& p) { return !p; });
            if (_spawnPoints.empty()) break;  // every point went during the spawning
        }
        SpawnAnEnemy(*toSpawn[i]);
    }
    // The camera is given the enemy spawned last.
    if (showTheEnemyWaveWithCamera && !_spawnedWaveEnemies.empty()) {
        GameManager* game = GameManager::Instance();
        if (CameraManager* camera = game ? game->cameraManager.Get() : nullptr)
            camera->AddCameraTarget(&_spawnedWaveEnemies.back()->GetTransform());
    }
    // From here on Update may complete the wave.
    _isWaveStarted = true;
    // Kept for the success screen and as the counter's maximum.
    _lastSpawnedWaveEnemiesCount = static_cast<int>(_spawnedWaveEnemies.size());
    SwitchPlayerAttackMode(true);
    RefreshCounter();
}

// The list must not be empty; SpawnWave checks that before calling. The upper bound is exclusive,
// so 3 templates give an index from 0 to 2.
const Enemy* EnemyWavesManager::PickTemplate(
    const std::vector<engine::Ref<Enemy>>& templates) const {
    const int index = engine::Random::Current().Range(0, static_cast<int>(templates.size()));
    return templates[static_cast<size_t>(index)].Get();
}

void EnemyWavesManager::SpawnAnEnemy(const Enemy& prefab) {
    // One of the nearest points, the bound exclusive: with six or more
    // points one of the four nearest, with three one of the two nearest.
    const int bound = std::min(static_cast<int>(_spawnPoints.size()) - 1, kNearestSpawnPoints);
    // With one point the bound is 0 and nothing is drawn; with two it is 1, so the nearest is
    // used.
    const int index = bound > 0 ? engine::Random::Current().Range(0, bound) : 0;
    EnemyWaveSpawnPoint* point = _spawnPoints[static_cast<size_t>(index)].Get();
    if (!point) return;
    const engine::Transform& at = point->GetTransform();
    // One unit off in a random direction, so that enemies from the same point do not all start
    // from one spot.
    engine::Vector3 position = at.Position() + engine::Random::Current().OnUnitSphere();
    NavmeshExtensions::RandomPoint(position, kSpawnSearchRange, position, 0,
                                   engine::Navigation::kWalkableAreas);

    engine::GameObject* copy = engine::Runtime::Current().Instantiate(
        prefab.GetGameObject(), position, at.Rotation(), &GetTransform());
    Enemy* enemy = copy ? copy->GetComponent<Enemy>() : nullptr;
    // A copy that could not be made is skipped, and the wave goes on with one enemy fewer.
    if (!enemy) return;
    copy->SetActive(true);
    // The tower is the enemy's first target; true marks it as a member of the wave.
    enemy->Initialize(CenterTower(), true);
    _spawnedWaveEnemies.push_back(enemy);
}

void EnemyWavesManager::RefreshCounter() {
    // The maximum never falls below the number left: if 10 were spawned and an eleventh joins, the
    // counter gets 11 of 11.
    const int left = WaveEnemiesLeft();
    if (EnemyWavesUIManager* ui = _uiManager.Get())
        ui->RefreshWaveStatusUI(left, std::max(left, _lastSpawnedWaveEnemiesCount));
}

// Shared by victory and failure. The sequence is stopped first, or a wave lost while spawning
// would go on adding enemies. The enemy list is left alone, since ContinueAfterFailOrDead needs
// it.
void EnemyWavesManager::EndTheWave() {
    StopSequence(_spawnSequence);
    _isInWave = false;
    _isWaveStarted = false;
    SwitchPlayerAttackMode(false);
}

void EnemyWavesManager::CompleteTheWave() {
    if (!_isInWave) return;
    EndTheWave();
    const int waveNo = EnemyWaveNo();
    // Taken for the wave just won, before the saved number moves on.
    const int prize = PrizeOfWave(waveNo);
    {
        // The next wave and the prize owed go together: quitting on the
        // success screen keeps the prize for the next start.
        engine::SaveGroup group;
        Store().SetInt(kWaveNoKey, waveNo + 1);
        // Added to what is still owed, so an earlier prize not yet taken is kept: 30 and 50 become
        // 80.
        if (prize > 0) Store().SetInt(kPendingPrizeKey, PendingPrize() + prize);
    }
    ++_completedWavesCount;
    if (EnemyWavesUIManager* ui = _uiManager.Get())
        ui->OnWaveCompleted(waveNo, _lastSpawnedWaveEnemiesCount, InjuredVillagersInWave(),
                            CollapsedBuildingsInWave(), prize);
}

int EnemyWavesManager::PayPendingPrize() {
    const int owed = PendingPrize();
    // Once paid, the key is gone and PendingPrize reads 0, so a repeated call pays nothing.
    if (owed <= 0) return 0;
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) {
        engine::Log::Error("Enemy waves: no inventory to pay the wave's prize of " +
                           std::to_string(owed) + " into; it stays owed");
        return 0;
    }
    engine::SaveGroup group;  // the payment and the cleared debt
    inventory->AddItemToInventory(kCurrencyID, owed, true, false);
    Store().DeleteKey(kPendingPrizeKey);
    return owed;
}

// The saved wave number stays and no prize is owed, so the same wave comes again. Surviving
// enemies remain until the player continues.
void EnemyWavesManager::StopTheWaveAsFail() {
    if (!_isInWave) return;
    EndTheWave();
    ++_failedWavesCount;
    if (EnemyWavesUIManager* ui = _uiManager.Get()) ui->OnWaveFailed();
}

void EnemyWavesManager::ContinueAfterFailOrDead() {
    // Cleared before any enemy is killed, so their reports to AWaveEnemyDisappeared are ignored.
    _isInWave = false;
    _isWaveStarted = false;
    if (Player* player = ThePlayer(); player && !player->IsAlive()) {
        // Saved before the reload, so that the manager of the reloaded scene can resume from this
        // countdown.
        SaveTimer();
        LevelManager::ReloadScene();
        return;
    }
    std::vector<engine::Ref<Enemy>> left;
    // The loop walks a local list while the member is already empty, so nothing that happens
    // during a kill can change the list being walked.
    left.swap(_spawnedWaveEnemies);
    for (const engine::Ref<Enemy>& enemy : left)
        if (Enemy* e = enemy.Get()) e->KillForcefully();
}

// --- Reports -----------------------------------------------------------------

void EnemyWavesManager::ASpawnPointAppeared(EnemyWaveSpawnPoint& point) {
    // A point can report from its start, on being enabled and through JoinManager. A second entry
    // would raise its chance of being drawn and survive a single removal.
    for (const engine::Ref<EnemyWaveSpawnPoint>& known : _spawnPoints)
        if (known.Get() == &point) return;
    _spawnPoints.push_back(&point);
}

void EnemyWavesManager::ASpawnPointDisappeared(EnemyWaveSpawnPoint& point) {
    RemoveFirst(_spawnPoints, &point);
}

void EnemyWavesManager::AWaveEnemyDisappeared(Enemy& enemy) {
    // After a failed wave the list stays as it is for ContinueAfterFailOrDead; enemies destroyed
    // meanwhile read as null there.
    if (!_isInWave) return;
    RemoveFirst(_spawnedWaveEnemies, &enemy);
    RefreshCounter();
}

// For enemies that join a running wave; each must be reported once, since one disappearance
// removes one entry.
void EnemyWavesManager::AWaveEnemyAppeared(Enemy& enemy) {
    if (!_isInWave) return;
    _spawnedWaveEnemies.push_back(&enemy);
    RefreshCounter();
}

// Injuries and collapses count only during a wave and are shown on its success screen.
void EnemyWavesManager::AVillagerInjured(Villager& villager) {
    if (_isInWave) _injuredVillagersInWave.push_back(&villager);
}

void EnemyWavesManager::ABuildingCollapsed(Building& building) {
    if (_isInWave) _collapsedBuildingsInWave.push_back(&building);
}

// Between waves the collapse fails nothing; the missing living tower then holds the countdown.
void EnemyWavesManager::OnCenterTowerCollapsed() {
    if (_isInWave) StopTheWaveAsFail();
}

// Attack mode starts when spawning is finished and ends in EndTheWave, for victory and failure
// alike.
void EnemyWavesManager::SwitchPlayerAttackMode(bool isAttackMode) {
    Player* player = ThePlayer();
    WeaponsAttackManager* weapons = player ? player->GetWeaponsAttackManager() : nullptr;
    if (!weapons) return;
    if (isAttackMode)
        weapons->SwitchToAttackMode();
    else
        weapons->SwitchToDefaultMode();
}

void EnemyWavesManager::OnPlayerDied() {
    // Set first, so WatchThePlayer does not report the same death on the next frame.
    _isPlayerDeathTold = true;
    // The interface hears of the failed wave first and of the death second; between waves it hears
    // only of the death.
    if (_isInWave) StopTheWaveAsFail();
    if (EnemyWavesUIManager* ui = _uiManager.Get()) ui->OnPlayerDied();
}

}  // namespace game
