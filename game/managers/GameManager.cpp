#include "game/managers/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/LevelManager.h"
#include "game/managers/TouchManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/quests/QuestsManager.h"
#include "game/tools/GameSettingsData.h"

namespace game {

ENGINE_REGISTER_TYPE(GameManager)

namespace {

// A hero who dies once the tutorial is behind them loses what they carry,
// except the coins and the worn pieces; during the tutorial a death costs
// nothing. The worn entries stay as they are, so the slots that name them
// still find them and the hero restarts armed and with the armour's health.
void ApplyDeathPenalty(const Player* player) {
    if (!player || player->IsAlive()) return;
    const QuestsManager* quests = QuestsManager::Instance();
    if (!quests || !quests->IsTutorialCompleted()) return;
    if (InventoryManager* inventory = InventoryManager::Instance())
        inventory->RemoveAllItemsFromInventory(false, true, PlayerEquipmentManager::EquippedUniqueIDs());
}

}  // namespace

void GameManager::Reflect(engine::TypeBuilder& t) {
    t.Field("Player", &GameManager::Player);
}

void GameManager::SetGameState(GameState state) {
    _gameState = state;
    OnGameStateChanged.Raise();
}

void GameManager::Init() {
    MonoSingleton::Init();
    SetGameState(GameState::Loading);
    HapticManager::SetHapticsActive(DataManager::Vibration());
    SubscribeWhileAlive(OnGameStateChanged, [this] {
        engine::Log::Info("Game State is : " + GameStateName(_gameState));
    });
    // Camera first: the audio manager puts its sources on the main camera.
    cameraManager = GetGameObject().GetComponentInChildren<CameraManager>(true);
    if (cameraManager) cameraManager = cameraManager->Initialize();
    touchManager = GetGameObject().GetComponentInChildren<TouchManager>(true);
    if (touchManager) touchManager = touchManager->Initialize();
    audioManager = GetGameObject().GetComponentInChildren<AudioManager>(true);
    if (audioManager) audioManager = audioManager->Initialize();
    levelManager = GetGameObject().GetComponentInChildren<LevelManager>(true);
    if (levelManager) levelManager = levelManager->Initialize();
    // The hero belongs to the level, which may be a copy the level manager has just made.
    if (!Player) Player = engine::Runtime::Current().FindObjectOfType<game::Player>(true);
    if (UIManager* ui = UIManager::Instance()) ui->Initialize();
}

void GameManager::Start() {
    SetGameState(GameState::Ready);
    if (GameSettingsData::Instance().skipReadyState) LevelStart();
}

void GameManager::LevelStart() {
    if (_gameState != GameState::Ready) {
        engine::Log::Error("Game State is not Ready");
        return;
    }
    SetGameState(GameState::Gameplay);
    AnalyticsManager::OnLevelStart();
}

void GameManager::LevelFinish(bool isSuccess) {
    if (_gameState != GameState::Gameplay) {
        engine::Log::Error("Game State is not Gameplay");
        return;
    }
    SetGameState(isSuccess ? GameState::Complete : GameState::Fail);
    AnalyticsManager::OnLevelFinish(isSuccess ? AnalyticsManager::EndType::Success
                                              : AnalyticsManager::EndType::Fail);
    if (audioManager) audioManager->FadeoutBackgroundMusic();
    if (isSuccess)
        DataManager::SetCurrentLevelIndex(DataManager::CurrentLevelIndex() + 1);
    else
        ApplyDeathPenalty(Player.Get());
}

}  // namespace game
