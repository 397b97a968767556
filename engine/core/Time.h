#pragma once
#include <cstdint>

namespace engine {

// The clocks of one runtime. Game time is scaled by the time scale; unscaled
// and real time are not. Real time advances by the frame's real duration as
// the front end measures it (headless runs pass the fixed step, so a run with
// the same seed and input is the same run).
struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    double time = 0;              // game time since start
    double unscaledTime = 0;      // unscaled time since start
    double fixedTime = 0;         // game time at the current fixed step
    float timeScale = 1;
    int64_t frameCount = 0;
    bool isInFixedStep = false;
    // Upper bound on game time simulated in one frame, so that a stall does
    // not trigger an avalanche of fixed steps.
    float maximumDeltaTime = 1.0f / 3.0f;
};

// Static access to the clocks of the current runtime, as game code expects it.
class Time {
public:
    // Game seconds of the current frame (the fixed step inside fixed updates).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeSinceStart();
    static float UnscaledTime();
    static float RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static int64_t FrameCount();
};

}  // namespace engine
