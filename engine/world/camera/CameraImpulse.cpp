/*
 * Turns a request for a shake into one ImpulseSignal: it checks the strength and duration, draws
 * the random rates and phases, and hands a copy to the current CameraRegistry, which ages it and
 * adds it to the other shakes.
 */
#include "engine/world/camera/CameraImpulse.h"

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/CameraRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(CameraImpulse)

void CameraImpulse::Reflect(TypeBuilder& t) {
    t.Field("strength", &CameraImpulse::strength)
        .Field("duration", &CameraImpulse::duration)
        .Field("frequency", &CameraImpulse::frequency)
        .Field("axisWeights", &CameraImpulse::axisWeights)
        .Field("attenuationDistance", &CameraImpulse::attenuationDistance);
}

bool CameraImpulse::GenerateImpulse(float impulseStrength, float impulseDuration) {
    // The finite checks come first because NaN would pass both comparisons.
    if (!std::isfinite(impulseStrength) || impulseStrength < 0 || !std::isfinite(impulseDuration) ||
        impulseDuration <= 0) {
        Log::Error("CameraImpulse '" + Name() + "': impulse of strength " +
                   std::to_string(impulseStrength) + " over " + std::to_string(impulseDuration) +
                   " s refused");
        return false;
    }
    const float baseFrequency = std::isfinite(frequency) && frequency > 0 ? frequency : 20.0f;
    Random& random = Random::Current();
    ImpulseSignal signal;
    signal.strength = impulseStrength;
    signal.duration = impulseDuration;
    signal.origin = GetTransform().Position();
    // A negative distance becomes 0, which means the shake is felt everywhere.
    signal.attenuationDistance = std::max(0.0f, attenuationDistance);
    signal.axisWeights = axisWeights;
    // Slightly different rates per axis keep the wobble from tracing a line.
    for (int axis = 0; axis < 3; ++axis) {
        // With a base of 20 each axis gets 16 to 24 wobbles per second, and its own starting
        // phase, so the axes do not swing together.
        signal.frequencies[axis] = baseFrequency * random.Range(0.8f, 1.2f);
        signal.phases[axis] = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    }
    CameraRegistry::Current().AddImpulse(signal);
    return true;
}

}  // namespace engine
