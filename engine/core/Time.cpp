/*
 * Answers game code's questions about time from the clocks of whichever runtime is current at the
 * call, keeping nothing itself.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
TimeState& Now() { return Runtime::Current().GetTime(); }
}  // namespace

float Time::DeltaTime() { return Now().isInFixedStep ? Now().fixedDeltaTime : Now().deltaTime; }
float Time::UnscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::FixedDeltaTime() { return Now().fixedDeltaTime; }
void Time::SetFixedDeltaTime(float seconds) {
    // Zero, negative and not-a-number values fail this test and leave the old step in place.
    if (seconds > 0) Now().fixedDeltaTime = seconds;
}
// The clock is held as a double; just the returned copy is narrowed.
float Time::TimeSinceStart() { return static_cast<float>(Now().time); }
float Time::UnscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(Now().unscaledTime); }
float Time::TimeScale() { return Now().timeScale; }
// Below zero, or not a number (which would spread into every clock), stops time.
void Time::SetTimeScale(float scale) { Now().timeScale = scale >= 0 ? scale : 0; }
int64_t Time::FrameCount() { return Now().frameCount; }

}  // namespace engine
