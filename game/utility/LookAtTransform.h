#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/Camera.h"

namespace game {

// A billboard: after every frame's updates the object takes the orientation
// of toLookAt (the main camera when unset), optionally keeping some of its
// starting Euler angles.
class LookAtTransform : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> toLookAt;
    bool flipXAxis = false;
    bool flipYAxis = false;
    bool fixedXAxis = false;
    bool fixedYAxis = false;
    bool fixedZAxis = false;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("toLookAt", &LookAtTransform::toLookAt)
            .Field("flipXAxis", &LookAtTransform::flipXAxis)
            .Field("flipYAxis", &LookAtTransform::flipYAxis)
            .Field("fixedXAxis", &LookAtTransform::fixedXAxis)
            .Field("fixedYAxis", &LookAtTransform::fixedYAxis)
            .Field("fixedZAxis", &LookAtTransform::fixedZAxis);
    }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    float _startXAngle = 0;
    float _startYAngle = 0;
    float _startZAngle = 0;
    engine::Ref<engine::Camera> _camera;
};

}  // namespace game
