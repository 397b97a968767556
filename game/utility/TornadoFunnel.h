#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The storm's look: spins its object about the vertical and lets each child
// funnel layer sway round the axis, the higher layers further, so the cones
// read as one twisting column.
class TornadoFunnel : public engine::Behaviour {
public:
    // Degrees per second.
    float spinSpeed = 240;
    // How far the top layer leans out from the axis.
    float swayRadius = 0.4f;
    // Sways per second.
    float swaySpeed = 0.7f;

    static void Reflect(engine::TypeBuilder& t);

    float Angle() const { return _angle; }

protected:
    void Update() override;

private:
    float _angle = 0;
    float _swayPhase = 0;
};

}  // namespace game
