#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class TypeBuilder;

// A source of camera shakes, for hits and explosions. Each impulse wobbles the
// camera brains' output around the shown pose and fades out to nothing over
// its duration; impulses add up. The wobble is drawn from the runtime's random
// source when the impulse is made, so a seeded run shakes the same way. A
// shake runs on after its source is destroyed.
class CameraImpulse : public Behaviour {
public:
    // Used by GenerateImpulse() without arguments.
    float strength = 0.5f;
    float duration = 0.5f;
    // Wobbles per second (each axis varies a little around it).
    float frequency = 20;
    // Share of the strength on each world axis.
    Vector3 axisWeights{1, 1, 1};
    // Cameras farther than this from the source feel nothing, nearer ones
    // feel more the closer they are; 0: felt the same everywhere.
    float attenuationDistance = 0;

    static void Reflect(TypeBuilder& t);

    // Strength is the largest offset in world units. Refused with an error
    // line for a negative strength or a duration that is not positive.
    bool GenerateImpulse(float impulseStrength, float impulseDuration);
    bool GenerateImpulse() { return GenerateImpulse(strength, duration); }
};

}  // namespace engine
