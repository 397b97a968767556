/*
 * Update advances a spin angle in degrees and a sway phase in turns by the frame time, rotates the
 * object by the first and places its mesh children on circles by the second.
 */
#include "game/utility/TornadoFunnel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world/render/MeshRenderer.h"

namespace game {

ENGINE_REGISTER_TYPE(TornadoFunnel)

void TornadoFunnel::Reflect(engine::TypeBuilder& t) {
    t.Field("spinSpeed", &TornadoFunnel::spinSpeed)
        .Field("swayRadius", &TornadoFunnel::swayRadius)
        .Field("swaySpeed", &TornadoFunnel::swaySpeed);
}

void TornadoFunnel::Update() {
    const float dt = engine::Time::DeltaTime();
    // Wrapping keeps the sum small, so float precision holds over long runs: 359 + 4 becomes 3.
    _angle = std::fmod(_angle + spinSpeed * dt, 360.0f);
    _swayPhase = std::fmod(_swayPhase + swaySpeed * dt, 1.0f);
    engine::Transform& transform = GetTransform();
    transform.SetLocalEulerAngles(engine::Vector3(0, _angle, 0));
    // Only the mesh layers sway; points carried by the funnel stay on its axis.
    const size_t count = transform.ChildCount();
    for (size_t i = 0; i < count; ++i) {
        engine::Transform* child = transform.GetChild(i);
        if (!child || !child->GetGameObject().GetComponent<engine::MeshRenderer>()) continue;
        // Child order sets the lean: with four children and a radius of 0.4 it is 0.1, 0.2, 0.3
        // and 0.4. Children without a mesh still count.
        const float lean = swayRadius * static_cast<float>(i + 1) / static_cast<float>(count);
        // Neighbouring indices are 0.15 of a turn, or 54 degrees, apart; the last factor converts
        // turns to radians.
        const float phase = (_swayPhase + 0.15f * static_cast<float>(i)) * 6.2831853f;
        engine::Vector3 p = child->LocalPosition();
        p.x = lean * std::cos(phase);
        p.z = lean * std::sin(phase);
        child->SetLocalPosition(p);
    }
}

}  // namespace game
