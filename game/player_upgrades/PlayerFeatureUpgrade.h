#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Marks an object under the player that belongs to a feature upgrade; the
// features themselves are UnlockableFeatureData flags the weapons read.
class PlayerFeatureUpgrade : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}
};

}  // namespace game
