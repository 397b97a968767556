#include <vector>

#include "CameraFixture.h"
#include "engine/world/camera/CameraImpulse.h"

namespace engine {
namespace {

// The camera's offsets from a still shot at the origin, frame by frame, for an
// impulse made on the first frame with the given seed.
std::vector<Vector3> ShakeTrace(uint64_t seed, int frames) {
    Runtime rt(seed);
    GameObject* cameraObject = rt.CreateObject("Main Camera");
    cameraObject->AddComponent<Camera>();
    cameraObject->AddComponent<CameraBrain>();
    rt.CreateObject("shot")->AddComponent<VirtualCamera>()->damping = Vectors::Zero;
    auto* source = rt.CreateObject("explosion")->AddComponent<CameraImpulse>();
    source->GenerateImpulse(1, 0.5f);
    std::vector<Vector3> trace;
    for (int i = 0; i < frames; ++i) {
        rt.Frame(0.02f);
        trace.push_back(cameraObject->GetTransform().Position());
    }
    return trace;
}

TEST(CameraImpulseTest, ShakeFadesOutToExactlyThePose) {
    Log::SetConsoleEnabled(false);
    const std::vector<Vector3> trace = ShakeTrace(7, 40);  // 0.8 s of a 0.5 s shake
    float early = 0, late = 0;
    for (int i = 0; i < 40; ++i) {
        const float size = glm::length(trace[i]);
        const float fade = std::max(0.0f, 1 - i * 0.02f / 0.5f);
        EXPECT_LE(size, std::sqrt(3.0f) * fade * fade + 1e-5f)
            << i;  // never beyond the fading bound
        if (i < 10) early = std::max(early, size);
        if (i >= 15 && i < 25) late = std::max(late, size);
    }
    EXPECT_GT(early, 0.3f);  // it does shake
    EXPECT_LT(late, early);
    for (int i = 25; i < 40; ++i) EXPECT_EQ(trace[i], Vectors::Zero) << i;
}

TEST(CameraImpulseTest, SameSeedShakesTheSameWay) {
    Log::SetConsoleEnabled(false);
    EXPECT_EQ(ShakeTrace(42, 20), ShakeTrace(42, 20));
    EXPECT_NE(ShakeTrace(42, 20), ShakeTrace(43, 20));
}

using CameraImpulseSourceTest = CameraFixture;

TEST_F(CameraImpulseSourceTest, RefusesBadImpulsesAndOutlivesItsSource) {
    auto* source = rt.CreateObject("hit")->AddComponent<CameraImpulse>();
    EXPECT_FALSE(source->GenerateImpulse(-1, 1));
    EXPECT_FALSE(source->GenerateImpulse(1, 0));
    EXPECT_TRUE(Log::Contains("CameraImpulse 'hit'", LogLevel::Error));
    EXPECT_EQ(CameraRegistry::Current().ImpulseCount(), 0u);

    // No shot: the camera shakes around its own placement and returns to it.
    cameraObject->GetTransform().SetPosition({2, 3, 4});
    EXPECT_TRUE(source->GenerateImpulse(0.5f, 0.25f));
    rt.Destroy(&source->GetGameObject());
    Run(1, 0.02f);
    EXPECT_GT(glm::length(CameraPosition() - Vector3{2, 3, 4}), 1e-4f);
    Run(12, 0.02f);
    EXPECT_EQ(CameraRegistry::Current().ImpulseCount(), 0u);
    ExpectNear(CameraPosition(), {2, 3, 4}, 1e-5f);
}

TEST_F(CameraImpulseSourceTest, FarCamerasFeelLessAndBeyondTheRangeNothing) {
    MakeShot("still", {0, 0, 0});
    auto* source = rt.CreateObject("blast")->AddComponent<CameraImpulse>();
    source->attenuationDistance = 10;
    source->axisWeights = {1, 0, 0};
    source->GetTransform().SetPosition({30, 0, 0});
    source->GenerateImpulse(1, 1);
    for (int i = 0; i < 10; ++i) {
        Run(1, 0.02f);
        EXPECT_EQ(CameraPosition(), Vectors::Zero);
    }
    source->GetTransform().SetPosition({5, 0, 0});  // half the range: half the strength
    source->GenerateImpulse(1, 1);
    for (int i = 0; i < 10; ++i) {
        Run(1, 0.02f);
        EXPECT_LE(std::abs(CameraPosition().x), 0.5f + 1e-5f);
        EXPECT_EQ(CameraPosition().y, 0);  // the weights keep it on x
    }
}

}  // namespace
}  // namespace engine
