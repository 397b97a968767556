#pragma once
#include "game/ui/UIPopUp.h"

namespace game {

// One of the top-level screens: the currency that flies to its counter.
class UIFlyingCurrency : public UIPopUp {
public:
    static void Reflect(engine::TypeBuilder& t) { UIPopUp::Reflect(t); }
};

}  // namespace game
