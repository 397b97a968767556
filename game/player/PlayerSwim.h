#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Marks a player that can swim; it has no behaviour of its own.
class PlayerSwim : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
};

}  // namespace game
