/*
 * Checks how FitShadowView lays the light's square over the ground in view, working on the
 * returned numbers without drawing anything. The fixture supplies a steep camera and a fixed light
 * direction. From these the tests project visible ground points into light space, compare map
 * sizes across view heights and limits, and tilt the camera toward the horizon to reach the
 * largest square.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/front/GlRenderer.h"
#include "engine/world/camera/Camera.h"

namespace engine::front {
namespace {

// The game's kind of view: high above the island, looking down at it.
class ShadowFitTest : public ::testing::Test {
protected:
    ShadowFitTest() {
        // Viewport rays depend on the aspect ratio, 16:9 here, so the size is set before the
        // camera is used.
        Camera::SetScreenSize(1280, 720);
        GameObject* object = runtime.CreateObject("camera");
        object->GetTransform().SetPosition({0, 10, -7.5f});
        // The pitch is atan2(10, 7.5), about 53 degrees, which aims the camera from (0, 10, -7.5)
        // at the origin.
        object->GetTransform().SetEulerAngles({glm::degrees(std::atan2(10.0f, 7.5f)), 0, 0});
        camera = object->AddComponent<Camera>();
        camera->fieldOfView = 45;
    }

    // The light-space point of a ground point seen at a viewport point.
    Vector3 LightSpaceOfGroundAt(const GlRenderer::ShadowView& fit, float u, float v) const {
        const Ray ray = camera->ViewportPointToRay({u, v, 0});
        // Solves for the distance at which the ray reaches y = 0: in the middle of the view 10 /
        // 0.8 = 12.5. The ray has to point downward, which holds here because the top edge of the
        // view is still about 30 degrees below the horizon.
        const Vector3 ground = ray.GetPoint(-ray.origin.y / ray.direction.y);
        const Vector4 p = fit.viewProjection * Vector4(ground, 1);
        return Vector3(p) / p.w;
    }

    Runtime runtime;
    Camera* camera = nullptr;
    const Vector3 lightDir = glm::normalize(Vector3(0.35f, -1.0f, 0.45f));
};

TEST_F(ShadowFitTest, CoversEverythingTheCameraSeesOfTheGround) {
    // A view 720 pixels high, 2 pixels per texel, a half side of at most 28 and a map of at most
    // 2048 texels.
    const GlRenderer::ShadowView fit = GlRenderer::FitShadowView(*camera, lightDir, 0, 720, 2, 28, 2048);
    for (float u = 0; u <= 1.001f; u += 0.125f)
        for (float v = 0; v <= 1.001f; v += 0.125f) {
            // Steps of 0.125 give 9 by 9 points with the edges and corners included, where a
            // square that is too small would miss first.
            const Vector3 p = LightSpaceOfGroundAt(fit, u, v);
            EXPECT_LT(std::abs(p.x), 1.0f) << u << ", " << v;
            EXPECT_LT(std::abs(p.y), 1.0f) << u << ", " << v;
            EXPECT_GT(p.z, -1.0f) << u << ", " << v;
            EXPECT_LT(p.z, 1.0f) << u << ", " << v;
        }
    // Smaller than the largest square allowed: what is not seen is not drawn.
    EXPECT_LT(fit.halfSide, 28.0f);
}

TEST_F(ShadowFitTest, MapSideFollowsTheViewsPixelsWithinItsBounds) {
    struct Case {
        int viewHeight;
        float pixelsPerTexel;
        int maxSize, currentSize;
        int expectedLow, expectedHigh;
    };
    const GlRenderer::ShadowView at720 = GlRenderer::FitShadowView(*camera, lightDir, 0, 720, 2, 28, 2048);
    ASSERT_EQ(at720.size % 256, 0);
    // The cases below scale this size, which only makes sense if the cap did not already cut it.
    ASSERT_LT(at720.size, 2048) << "a 720-pixel view needs fewer texels than the largest map";
    // Sizes move in steps of 256, so the scaled rows allow one step of slack. If at720.size were
    // 1024, doubling the height would accept 1792 to 2304; a current map of 1280 would be kept,
    // while one of 2048 would give way to 1024.
    const Case cases[] = {
        {360, 2, 4096, 0, 256, at720.size / 2 + 256},  // half the pixels, about half the texels
        {1440, 2, 4096, 0, at720.size * 2 - 256, at720.size * 2 + 256},
        {720, 1, 4096, 0, at720.size * 2 - 256, at720.size * 2 + 256},  // a texel per pixel
        {2160, 1, 2048, 0, 2048, 2048},                                  // capped
        {720, 2, 4096, at720.size + 256, at720.size + 256, at720.size + 256},  // a slightly larger map is kept
        {720, 2, 4096, at720.size + 1024, at720.size, at720.size},             // a much larger one is not
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.viewHeight << " px, max " << c.maxSize << ", current " << c.currentSize);
        const GlRenderer::ShadowView fit =
            GlRenderer::FitShadowView(*camera, lightDir, 0, c.viewHeight, c.pixelsPerTexel, 28, c.maxSize, c.currentSize);
        EXPECT_GE(fit.size, c.expectedLow);
        EXPECT_LE(fit.size, c.expectedHigh);
        EXPECT_EQ(fit.size % 256, 0);
    }
}

TEST_F(ShadowFitTest, ViewOfTheHorizonIsHeldToTheLargestSquare) {
    // Pitched down only 5 degrees with a 45-degree field of view, the upper rays rise 17.5 degrees
    // above the horizon and never meet the ground, so the limit has to decide the half side.
    camera->GetTransform().SetEulerAngles({5, 0, 0});
    const GlRenderer::ShadowView fit = GlRenderer::FitShadowView(*camera, lightDir, 0, 720, 2, 28, 2048);
    EXPECT_FLOAT_EQ(fit.halfSide, 28.0f);
    EXPECT_LE(fit.size, 2048);
}

}  // namespace
}  // namespace engine::front
