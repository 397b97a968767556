#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/UIPopUp.h"

namespace game {

// The main menu of the ready state: the title and the play button.
class UIMainMenu : public UIPopUp {
public:
    engine::Ref<engine::Button> playButton;

    static void Reflect(engine::TypeBuilder& t) {
        UIPopUp::Reflect(t);
        t.Field("playButton", &UIMainMenu::playButton);
    }

    // Starts the level.
    void OnPlayButtonClick();

protected:
    void Awake() override;
};

}  // namespace game
