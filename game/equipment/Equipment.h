#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Something the hero can hold or wear: a weapon, a piece of armour. It is
// shown and hidden as one object.
class Equipment : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    // --- Overridable, in slot order ------------------------------------
    virtual void Disappear();
    virtual void Appear();
};

}  // namespace game
