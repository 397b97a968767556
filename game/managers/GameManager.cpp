#include "game/managers/GameManager.h"

#include "engine/core/Log.h"
#include "game/managers/AnalyticsManager.h"
#include "game/managers/DataManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/LevelManager.h"
#include "game/managers/UIManager.h"
#include "game/tools/GameSettingsData.h"

namespace game {

ENGINE_REGISTER_TYPE(GameManager)

void GameManager::SetGameState(GameState state) {
    _gameState = state;
    OnGameStateChanged.Raise();
}

void GameManager::Init() {
    MonoSingleton::Init();
    SetGameState(GameState::Loading);
    HapticManager::SetHapticsActive(DataManager::Vibration());
    SubscribeWhileAlive(OnGameStateChanged,
                        [this] { engine::Log::Info("Game State is : " + GameStateName(_gameState)); });
    levelManager = GetGameObject().GetComponentInChildren<LevelManager>(true);
    if (levelManager) levelManager = levelManager->Initialize();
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
    AnalyticsManager::OnLevelFinish(isSuccess ? AnalyticsManager::EndType::Success : AnalyticsManager::EndType::Fail);
    if (isSuccess) DataManager::SetCurrentLevelIndex(DataManager::CurrentLevelIndex() + 1);
}

}  // namespace game
