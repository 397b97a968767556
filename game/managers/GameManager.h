#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/managers/GameState.h"
#include "game/tools/MonoSingleton.h"

namespace game {

class AudioManager;
class CameraManager;
class LevelManager;
class Player;
class TouchManager;

// The hub of the play scene: owns the game state, initialises its child
// managers in a fixed order and is how every part of the game reaches the
// current level.
class GameManager : public MonoSingleton<GameManager> {
public:
    // Raised after every change of the state; listeners read GetGameState().
    engine::Event<> OnGameStateChanged;
    // The player character of the play scene.
    engine::Ref<game::Player> Player;
    engine::Ref<CameraManager> cameraManager;
    engine::Ref<TouchManager> touchManager;
    engine::Ref<AudioManager> audioManager;
    engine::Ref<LevelManager> levelManager;

    static void Reflect(engine::TypeBuilder& t);

    GameState GetGameState() const { return _gameState; }
    void SetGameState(GameState state);

    // Ready to Gameplay; refused with an error line in any other state.
    void LevelStart();
    // Gameplay to Complete or Fail; refused with an error line otherwise.
    void LevelFinish(bool isSuccess);

protected:
    void Init() override;
    void Start() override;

private:
    GameState _gameState = GameState::Loading;
};

}  // namespace game
