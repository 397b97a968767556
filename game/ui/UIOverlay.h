#pragma once
#include "game/ui/UIPopUp.h"

namespace game {

// One of the top-level screens: the overlay above every screen: counters and the blackout.
class UIOverlay : public UIPopUp {
public:
    static void Reflect(engine::TypeBuilder& t) { UIPopUp::Reflect(t); }
};

}  // namespace game
