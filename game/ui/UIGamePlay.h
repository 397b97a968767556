#pragma once
#include "game/ui/UIPopUp.h"

namespace game {

// One of the top-level screens: the play screen: counters, joystick, quest panel.
class UIGamePlay : public UIPopUp {
public:
    static void Reflect(engine::TypeBuilder& t) { UIPopUp::Reflect(t); }
};

}  // namespace game
