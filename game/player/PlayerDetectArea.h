#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace game {

// A one-shot trigger area in the level: the first time the player walks in
// it shows an optional camera target, switches objects on and off and
// removes itself. A player who comes in standing still (set down there) or
// with the weapon out for a fight does not set it off.
class PlayerDetectArea : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> cameraTarget;
    std::vector<engine::Ref<engine::GameObject>> activateTheseObjects;
    std::vector<engine::Ref<engine::GameObject>> deactivateTheseObjects;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("cameraTarget", &PlayerDetectArea::cameraTarget)
            .Field("activateTheseObjects", &PlayerDetectArea::activateTheseObjects)
            .Field("deactivateTheseObjects", &PlayerDetectArea::deactivateTheseObjects);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    bool IsTriggered() const { return _isTriggered; }

private:
    void TryTrigger(engine::Collider& other);
    bool _isTriggered = false;
};

}  // namespace game
