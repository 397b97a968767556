#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The base of every screen and pop-up: shown and hidden by switching its
// object on and off, after an optional delay.
class UIPopUp : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    virtual void ShowPopUp(float delay = 0);
    virtual void HidePopUp();
    bool IsShowing() const { return _isShowing; }

private:
    engine::Sequence ShowAfter(float delay);
    bool _isShowing = false;
};

}  // namespace game
