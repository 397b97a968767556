#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Hides its object in levels before targetLevel: each time the object is
// switched on it is switched off again while the saved level index is lower.
class DoNotShowBeforeTargetLevel : public engine::Behaviour {
public:
    // Level index from which the object may show.
    int targetLevel = 0;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("targetLevel", &DoNotShowBeforeTargetLevel::targetLevel);
    }

protected:
    void OnEnable() override;
};

}  // namespace game
