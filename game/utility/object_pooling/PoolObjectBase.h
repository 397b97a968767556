#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"
#include "game/utility/object_pooling/IPoolObject.h"

namespace game {

// The usual base of pooled behaviours (projectiles, status effects, world
// texts). A template learns its own pool when the pooling manager wakes;
// copies inherit the index through instantiation.
class PoolObjectBase : public engine::Behaviour, public IPoolObject {
public:
    int OwnerPoolIndex = -1;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("OwnerPoolIndex", &PoolObjectBase::OwnerPoolIndex);
    }

    int GetOwnerPoolIndex() const override { return OwnerPoolIndex; }
    engine::GameObject& GetGameObject() const override { return Component::GetGameObject(); }
    void OnReturnedToPool() override {}

    // Recomputes OwnerPoolIndex: the first pool whose template carries exactly
    // this behaviour, or -1. Does nothing without a pooling manager.
    void OnValidate();
    void ManuallyValidate() { OnValidate(); }

protected:
    // Forgets a pending delayed return, so a destroyed object is never
    // handed back to its pool.
    void OnDestroy() override;
};

}  // namespace game
