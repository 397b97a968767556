#pragma once
#include <string>

namespace game {

// The states of one run of the play scene.
enum class GameState : int32_t { Loading = 0, Ready = 1, Gameplay = 2, Complete = 3, Fail = 4 };

inline std::string GameStateName(GameState s) {
    switch (s) {
        case GameState::Loading: return "Loading";
        case GameState::Ready: return "Ready";
        case GameState::Gameplay: return "Gameplay";
        case GameState::Complete: return "Complete";
        case GameState::Fail: return "Fail";
    }
    return std::to_string(static_cast<int>(s));
}

}  // namespace game
