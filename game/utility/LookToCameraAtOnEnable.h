#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"

namespace game {

// Turns the object to face the way the main camera looks when it is enabled
// (waiting for a camera if there is none yet), and every frame after that
// with alwaysUpdate.
class LookToCameraAtOnEnable : public engine::Behaviour {
public:
    bool alwaysUpdate = false;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("alwaysUpdate", &LookToCameraAtOnEnable::alwaysUpdate);
    }

    bool IsOnEnabled() const { return _isOnEnabled; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Sequence FaceCamera();

    bool _isOnEnabled = false;
    engine::Ref<engine::Transform> _cameraTransform;
    engine::SequenceHandle _sequence;
};

}  // namespace game
