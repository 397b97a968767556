#pragma once
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/world/camera/Camera.h"
#include "engine/world/camera/CameraBrain.h"
#include "engine/world/camera/CameraRegistry.h"
#include "engine/world/camera/VirtualCamera.h"

namespace engine {

inline void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A fresh runtime with a main camera and its brain. Frames default to
// 0.125 s, a binary fraction, so blend times add up exactly.
class CameraFixture : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        cameraObject = rt.CreateObject("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        brain = cameraObject->AddComponent<CameraBrain>();
    }

    // A shot standing at position, looking along +z, with hard follow.
    VirtualCamera* MakeShot(const std::string& name, const Vector3& position, int priority = 10,
                            float fieldOfView = 60) {
        GameObject* go = rt.CreateObject(name);
        go->GetTransform().SetPosition(position);
        auto* shot = go->AddComponent<VirtualCamera>();
        shot->priority = priority;
        shot->fieldOfView = fieldOfView;
        shot->damping = Vectors::Zero;
        return shot;
    }

    void Run(int frames, float dt = 0.125f) { rt.RunFrames(frames, dt); }
    Vector3 CameraPosition() const { return cameraObject->GetTransform().Position(); }

    Runtime rt;
    GameObject* cameraObject = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

}  // namespace engine
