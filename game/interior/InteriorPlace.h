#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The root of one interior (a room, a mine): the interior manager shows it
// while the player is inside and hides it otherwise.
class InteriorPlace : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    // Activates the interior's object.
    void Show();
    // Deactivates the interior's object.
    void Hide();
};

}  // namespace game
