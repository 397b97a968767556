#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The scene's damageables singleton. The newest one wins: a later instance
// removes the earlier behaviour and takes its place.
class GlobalDamageablesManager : public engine::Behaviour {
public:
    static void Reflect(engine::TypeBuilder&) {}

    // The cached instance, else the first one of the loaded scenes.
    static GlobalDamageablesManager* Instance();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
