#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

class Player;

// The player's collision behaviour: it knows its player and reacts to nothing.
class PlayerCollision : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
    PlayerCollision* Initialize(Player* player);
    Player* GetPlayer() const { return _player.Get(); }

private:
    engine::Ref<Player> _player;
};

}  // namespace game
