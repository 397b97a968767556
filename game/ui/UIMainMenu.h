#pragma once
#include "game/ui/UIPopUp.h"

namespace game {

// One of the top-level screens: the main menu shown in the ready state.
class UIMainMenu : public UIPopUp {
public:
    static void Reflect(engine::TypeBuilder& t) { UIPopUp::Reflect(t); }
};

}  // namespace game
