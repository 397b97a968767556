/*
 * Shows the screen that fits the game state and hides the other two. Initialize subscribes to the
 * game manager's state event, and each change then reads the current state and switches the menu,
 * play and level-end screens. GameManager::Init calls Initialize after raising Loading, and Ready
 * is set later in Start, so that change still arrives here.
 */
#include "game/managers/UIManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include "game/managers/GameManager.h"
#include "game/tools/GameSettingsData.h"

namespace game {

ENGINE_REGISTER_TYPE(UIManager)

namespace {
// An unassigned screen is skipped, so the others still switch.
void Show(UIPopUp* p, bool isShown) {
    if (!p) return;
    if (isShown)
        p->ShowPopUp();
    else
        p->HidePopUp();
}
}  // namespace

UIManager* UIManager::Initialize() {
    if (GameManager* gm = GameManager::Instance())
        SubscribeWhileAlive(gm->OnGameStateChanged, [this] { OnGameStateChanged(); });
    return this;
}

void UIManager::OnGameStateChanged() {
    switch (GameManager::Instance()->GetGameState()) {
        case GameState::Loading: break;
        case GameState::Ready:
            // With this setting GameManager::Start goes on to Gameplay straight away, and that
            // case sets all three screens; the menu would only flash up.
            if (GameSettingsData::Instance().skipReadyState) break;
            Show(mainMenu.Get(), true);
            Show(gamePlay.Get(), false);
            Show(levelEnd.Get(), false);
            break;
        case GameState::Gameplay:
            Show(mainMenu.Get(), false);
            Show(gamePlay.Get(), true);
            Show(levelEnd.Get(), false);
            break;
        case GameState::Complete:
        case GameState::Fail: {
            const bool isSuccess = GameManager::Instance()->GetGameState() == GameState::Complete;
            Show(mainMenu.Get(), false);
            Show(gamePlay.Get(), false);
            Show(levelEnd.Get(), true);
            // The screen's own method, not the helper above; it receives the result once the
            // pop-up has been told to show.
            if (levelEnd) levelEnd->Show(isSuccess);
            break;
        }
        default:
            // A state outside the enumeration is a fault of the caller: it is
            // reported and the screens stay as they are.
            engine::Log::Error("Game state out of range: " +
                               std::to_string(static_cast<int>(GameManager::Instance()->GetGameState())));
            break;
    }
}

}  // namespace game
