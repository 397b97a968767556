#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/collectables/Collectable.h"

namespace game {

// Makes a collectable placed in the level ready on its first frame.
class ReadyAtStartCollectable : public engine::Behaviour {
public:
    engine::Ref<Collectable> collectable;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("collectable", &ReadyAtStartCollectable::collectable);
    }

protected:
    void Start() override {
        if (Collectable* c = collectable.Get()) c->SetAsReadyToCollect(0);
    }
};

}  // namespace game
