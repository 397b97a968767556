#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"

namespace engine {

// A fresh runtime with one object; frames of 20 ms unless a test needs exact
// binary steps (0.125 s) to check times to the frame.
class TweenFixture : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        go = rt.CreateObject("box");
    }
    Transform& Box() { return go->GetTransform(); }
    TweenService& Service() { return TweenService::Current(); }
    void Run(int frames, float dt = 0.02f) { rt.RunFrames(frames, dt); }

    Runtime rt;
    GameObject* go = nullptr;
};

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace engine
