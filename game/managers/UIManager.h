/*
 * Declares the set of top-level screens, exposed through reflection, and the handler that switches
 * them. Only mainMenu, gamePlay and levelEnd follow the game state; overlay and flyingCurrency are
 * held here but left alone by the switch.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/tools/MonoSingleton.h"
#include "game/ui/UIFlyingCurrency.h"
#include "game/ui/UIGamePlay.h"
#include "game/ui/UILevelEnd.h"
#include "game/ui/UIMainMenu.h"
#include "game/ui/UIOverlay.h"

namespace game {

// An opaque declaration is enough here; its underlying type must match the full definition in
// GameState.h.
enum class GameState : int32_t;

// Holds the top-level screens and switches them as the game state changes.
class UIManager : public MonoSingleton<UIManager> {
public:
    engine::Ref<UIMainMenu> mainMenu;
    engine::Ref<UIGamePlay> gamePlay;
    engine::Ref<UILevelEnd> levelEnd;
    engine::Ref<UIOverlay> overlay;
    engine::Ref<UIFlyingCurrency> flyingCurrency;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("mainMenu", &UIManager::mainMenu)
            .Field("gamePlay", &UIManager::gamePlay)
            .Field("levelEnd", &UIManager::levelEnd)
            .Field("overlay", &UIManager::overlay)
            .Field("flyingCurrency", &UIManager::flyingCurrency);
    }

    UIManager* Initialize();

private:
    void OnGameStateChanged();
};

}  // namespace game
