/*
 * Checks the camera's mapping between world, viewport and screen, the rays and frustum that rest
 * on the same lens, and the choice of main camera. The projection tests share a turned camera and
 * state their points as offsets in its own space, which a helper carries into the world, so
 * expected edges follow from simple trigonometry. Screen size is set through static calls and not
 * on one camera, so tests that depend on the aspect set it first. The last tests cover a missing
 * camera, refused screen sizes and a broken lens.
 */
#include <cmath>

#include "CameraFixture.h"

namespace engine {
namespace {

// A camera placed off the origin, turned and tilted, so that mistakes in the
// order of rotation and translation show.
class CameraProjectionTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetConsoleEnabled(false);
        Log::ClearCapture();
        GameObject* go = rt.CreateObject("Main Camera");
        go->SetTag("MainCamera");
        go->GetTransform().SetPosition({3, 4, -5});
        go->GetTransform().SetEulerAngles({20, 35, 0});
        camera = go->AddComponent<Camera>();
        // The near and far planes at 0.5 and 100 are relied on by the depth, ray and frustum
        // checks.
        camera->nearClipPlane = 0.5f;
        camera->farClipPlane = 100;
    }
    Transform& Pose() { return camera->GetTransform(); }
    // A world point at the given camera-space offset.
    Vector3 InView(const Vector3& local) { return Pose().Position() + Pose().Rotation() * local; }

    Runtime rt;
    Camera* camera = nullptr;
};

TEST_F(CameraProjectionTest, WorldToScreenToWorldRoundTrips) {
    // The depths run from 0.6, just past the near plane, to 90, short of the far plane.
    const Vector3 locals[] = {
        {0, 0, 10}, {2, -1, 4}, {-7, 3, 30}, {0.1f, 0.2f, 0.6f}, {20, 10, 90}};
    for (bool isOrthographic : {false, true}) {
        camera->orthographic = isOrthographic;
        for (const Vector3& local : locals) {
            SCOPED_TRACE(testing::Message() << "orthographic " << isOrthographic << " local "
                                            << local.x << "," << local.y << "," << local.z);
            const Vector3 world = InView(local);
            // The z of a screen point carries the depth; without it a pixel stands for a whole ray
            // and could not be turned back into one world point.
            const Vector3 screen = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(screen.z, local.z, 1e-3f);  // depth along the view
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
        }
    }
}

TEST_F(CameraProjectionTest, ViewportEdgesFollowFieldOfViewAndAspect) {
    Camera::SetScreenSize(1600, 800);  // aspect 2
    camera->fieldOfView = 90;          // half height at depth d is d
    ExpectNear(camera->WorldToViewportPoint(InView({0, 0, 8})), {0.5f, 0.5f, 8});
    ExpectNear(camera->WorldToViewportPoint(InView({16, 8, 8})), {1, 1, 8});
    ExpectNear(camera->WorldToViewportPoint(InView({-16, -8, 8})), {0, 0, 8});
    // At depth 8 the half extents are 16 by 8, so (8, -4) lies at (0.75, 0.25) of the viewport, or
    // pixel (1200, 200) on a 1600 by 800 screen. The y axis runs up from the bottom.
    ExpectNear(camera->WorldToScreenPoint(InView({8, -4, 8})), {1200, 200, 8}, 1e-2f);

    camera->orthographic = true;
    // Half width is the size times the aspect, 3 * 2 = 6, and depth 50 does not change it.
    camera->orthographicSize = 3;  // half height 3, half width 6 at any depth
    ExpectNear(camera->WorldToViewportPoint(InView({6, -3, 50})), {1, 0, 50});
}

TEST_F(CameraProjectionTest, PointBehindTheCameraHasNegativeDepth) {
    const Vector3 behind = InView({1, 1, -5});
    // The sign of the depth tells a caller that the point is behind; its x and y alone do not.
    EXPECT_LT(camera->WorldToViewportPoint(behind).z, 0);
    EXPECT_NEAR(camera->WorldToScreenPoint(behind).z, -5, 1e-3f);
    EXPECT_FALSE(camera->IsSphereVisible(behind, 1));
    // A point in the camera's own plane stays finite.
    const Vector3 beside = camera->WorldToViewportPoint(InView({1, 0, 0}));
    // Depth is 0 here, so a plain perspective divide would be a division by zero.
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
}

TEST_F(CameraProjectionTest, ProjectionMatrixAgreesWithViewportPoints) {
    const Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
    for (const Vector3& local : {Vector3{1, 2, 7}, Vector3{-3, 1, 20}}) {
        const Vector4 clip = viewProjection * Vector4(InView(local), 1);
        const Vector3 viewport = camera->WorldToViewportPoint(InView(local));
        // The viewport runs from 0 to 1 and clip space, after the divide by w, from -1 to 1, hence
        // 2v - 1. Agreement here keeps what is drawn and what is computed in the same place.
        EXPECT_NEAR(clip.x / clip.w, viewport.x * 2 - 1, 1e-4f);
        EXPECT_NEAR(clip.y / clip.w, viewport.y * 2 - 1, 1e-4f);
    }
    // Depth runs from -1 on the near plane to 1 on the far plane.
    const Vector4 nearClip = viewProjection * Vector4(InView({0, 0, 0.5f}), 1);
    const Vector4 farClip = viewProjection * Vector4(InView({0, 0, 100}), 1);
    EXPECT_NEAR(nearClip.z / nearClip.w, -1, 1e-4f);
    EXPECT_NEAR(farClip.z / farClip.w, 1, 1e-3f);
}

TEST_F(CameraProjectionTest, ScreenPointRayPassesThroughTheWorldPoint) {
    const Ray centre =
        camera->ScreenPointToRay({Camera::ScreenWidth() / 2.0f, Camera::ScreenHeight() / 2.0f, 0});
    ExpectNear(centre.direction, Pose().Forward());
    EXPECT_NEAR(glm::length(centre.origin - Pose().Position()), 0.5f,
                1e-4f);  // starts on the near plane

    const Vector3 target = InView({4, -2, 12});
    const Ray ray = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // The distance along the ray to the point nearest the target. The ray passes through the
    // target exactly when that nearest point is the target itself.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);

    camera->orthographic = true;
    const Ray flat = camera->ScreenPointToRay(camera->WorldToScreenPoint(target));
    // Orthographic rays are parallel: the pixel moves the origin and leaves the direction at the
    // camera's forward.
    ExpectNear(flat.direction, Pose().Forward());
    ExpectNear(flat.GetPoint(glm::dot(target - flat.origin, flat.direction)), target, 1e-3f);
}

TEST_F(CameraProjectionTest, FrustumKeepsWhatIsInViewAndDropsTheRest) {
    camera->fieldOfView = 90;
    Camera::SetScreenSize(1000, 1000);  // half width at depth d is d
    struct Case {
        const char* name;
        Vector3 local;
        float radius;
        bool isVisible;
    };
    // At depth 10 the left edge is x = -10, and the side planes lean at 45 degrees. A centre at
    // -12 is 2 / 1.414 = 1.41 outside, more than its radius 1, while one at -10.5 is 0.35 outside
    // and still overlaps. At the far plane 100.5 - 1 = 99.5 lies inside, but 102 - 1 = 101 does
    // not.
    const Case cases[] = {
        {"ahead", {0, 0, 10}, 1, true},
        {"behind", {0, 0, -10}, 1, false},
        {"before near plane", {0, 0, 0.2f}, 0.1f, false},
        {"beyond far plane", {0, 0, 102}, 1, false},
        {"past the left edge", {-12, 0, 10}, 1, false},
        {"straddling the left edge", {-10.5f, 0, 10}, 1, true},
        {"above the top", {0, 12, 10}, 1, false},
        {"touching the far plane", {0, 0, 100.5f}, 1, true},
    };
    const auto planes = camera->FrustumPlanes();
    // Unit normals make plane distances world lengths, which can then be compared with a sphere's
    // radius.
    for (const Plane& p : planes) EXPECT_NEAR(glm::length(p.normal), 1, 1e-5f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 centre = InView(c.local);
        EXPECT_EQ(camera->IsSphereVisible(centre, c.radius), c.isVisible);
    }
    // Boxes are axis-aligned in the world; a camera with no turn keeps the
    // cases simple.
    Pose().SetRotation(IdentityRotation());
    const Vector3 eye = Pose().Position();
    EXPECT_TRUE(camera->IsBoxVisible(eye + Vector3{0, 0, 10}, {1, 1, 1}));
    // The second argument holds half extents. This box ends at x = -12, outside the half width of
    // 11 at its far side, depth 11. With 2.5 it ends at -10.5 and its far corner comes into view.
    EXPECT_FALSE(camera->IsBoxVisible(eye + Vector3{-13, 0, 10}, {1, 1, 1}));
    EXPECT_TRUE(camera->IsBoxVisible(eye + Vector3{-13, 0, 10}, {2.5f, 1, 1}));
    EXPECT_FALSE(camera->IsBoxVisible(eye + Vector3{0, 0, -5}, {2, 2, 2}));
}

// The lens keeps its vertical view on wide screens and the square screen's
// horizontal view on tall ones. Half extents are in world units at depth 10
// for a 45 degree lens (tan 22.5 degrees = 0.41421): a portrait window shows
// as much across as a square one, where it used to show 0.625 of that.
TEST_F(CameraProjectionTest, LensFitsTheScreenOnEveryPathThatProjects) {
    struct Case {
        const char* name;
        int width, height;
        float drawnFieldOfView;
        float halfWidth, halfHeight;
    };
    // In the 800x1280 case the aspect is 0.625, so the half height tangent becomes 0.41421 / 0.625
    // = 0.66274. That is a field of view of 67.07 degrees and a half height of 6.6274 at depth 10;
    // times 0.625 the half width is 4.1421 again.
    const Case cases[] = {
        {"landscape 16:9", 1920, 1080, 45, 7.3638f, 4.1421f},
        {"square", 1000, 1000, 45, 4.1421f, 4.1421f},
        {"portrait 800x1280", 800, 1280, 67.0682f, 4.1421f, 6.6274f},
        {"portrait 1:2", 540, 1080, 79.2785f, 4.1421f, 8.2843f},
    };
    camera->fieldOfView = 45;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Camera::SetScreenSize(c.width, c.height);
        // The fitted angle is reported separately; the camera's own field of view stays the 45 set
        // above.
        EXPECT_NEAR(camera->DrawnFieldOfView(), c.drawnFieldOfView, 1e-3f);
        EXPECT_NEAR(camera->HalfHeightAt(10), c.halfHeight, 1e-3f);
        // Viewport points, the matrix the renderer draws with, picking rays
        // and the frustum all see the same edges.
        const Vector3 rightEdge = InView({c.halfWidth, 0, 10});
        const Vector3 topEdge = InView({0, c.halfHeight, 10});
        ExpectNear(camera->WorldToViewportPoint(rightEdge), {1, 0.5f, 10}, 1e-3f);
        ExpectNear(camera->WorldToViewportPoint(topEdge), {0.5f, 1, 10}, 1e-3f);
        const Vector4 clip =
            camera->ProjectionMatrix() * camera->ViewMatrix() * Vector4(rightEdge, 1);
        EXPECT_NEAR(clip.x / clip.w, 1, 1e-3f);
        // The x coordinate equal to the screen width is the right edge, halfway up.
        const Ray ray = camera->ScreenPointToRay({static_cast<float>(c.width), c.height / 2.0f, 0});
        ExpectNear(ray.GetPoint(glm::dot(rightEdge - ray.origin, ray.direction)), rightEdge, 1e-3f);
        // The centre is 0.1 beyond the edge with radius 0.2, so the sphere reaches into view; at
        // 0.5 beyond it no longer does.
        EXPECT_TRUE(camera->IsSphereVisible(InView({c.halfWidth + 0.1f, 0, 10}), 0.2f));
        EXPECT_FALSE(camera->IsSphereVisible(InView({c.halfWidth + 0.5f, 0, 10}), 0.2f));
    }
}

TEST(CameraFitTest, FittedLensMaths) {
    struct Case {
        float fieldOfView, aspect, fitted;
    };
    // Below aspect 1 the half angle's tangent is divided by the aspect: for 60 at 0.5, 0.57735 /
    // 0.5 = 1.1547, or 98.21 degrees. Aspects of 1 or more, and those of zero or less, leave the
    // lens as it is. For 90 at 0.001 the sum gives about 179.9, which is capped at 179.
    const Case cases[] = {
        {45, 16.0f / 9, 45}, {45, 1, 45},  {45, 0.625f, 67.0682f}, {60, 0.5f, 98.2132f},
        {45, 0, 45},         {45, -1, 45}, {90, 0.001f, 179},  // the widest lens the camera takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fieldOfView << " at aspect " << c.aspect);
        EXPECT_NEAR(Camera::FittedFieldOfView(c.fieldOfView, c.aspect), c.fitted, 1e-3f);
    }
    EXPECT_FLOAT_EQ(Camera::FittedOrthographicSize(5, 2), 5);
    // An orthographic size has no angle, so it is divided directly: 5 / 0.625 = 8.
    EXPECT_FLOAT_EQ(Camera::FittedOrthographicSize(5, 0.625f), 8);
}

TEST_F(CameraProjectionTest, OrthographicLensKeepsItsWidthOnTallScreens) {
    camera->orthographic = true;
    camera->orthographicSize = 5;
    Camera::SetScreenSize(800, 1280);
    // The fitted half height is 8 and the half width stays 5, so this point is the top right
    // corner.
    ExpectNear(camera->WorldToViewportPoint(InView({5, 8, 30})), {1, 1, 30}, 1e-4f);
    // Pixel (0, 0) is the bottom left corner, opposite the point above.
    const Ray ray = camera->ScreenPointToRay({0, 0, 0});
    const Vector3 corner = InView({-5, -8, 30});
    ExpectNear(ray.GetPoint(glm::dot(corner - ray.origin, ray.direction)), corner, 1e-3f);
}

TEST(CameraMainTest, PrefersTheTaggedCameraThenTheFirstEnabled) {
    Log::SetConsoleEnabled(false);
    Runtime rt;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* first = rt.CreateObject("Overlay")->AddComponent<Camera>();
    auto* tagged = rt.CreateObject("Game Camera")->AddComponent<Camera>();
    // Neither camera has the tag yet, so the one made first wins.
    EXPECT_EQ(Camera::Main(), first);
    tagged->GetGameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    // A tagged camera that is switched off gives way to an untagged one that is on.
    EXPECT_EQ(Camera::Main(), first);
    // Enabled again, so that its destruction alone explains the next change.
    tagged->SetEnabled(true);
    rt.Destroy(&tagged->GetGameObject());
    EXPECT_EQ(Camera::Main(), first);  // gone at once, before the end of the frame
    // A camera on an inactive object does not count, even though the component itself was never
    // disabled.
    first->GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraScreenTest, RefusesEmptyScreenSizesAndBadLenses) {
    Log::SetConsoleEnabled(false);
    Log::ClearCapture();
    Runtime rt;
    // The size a runtime starts with; the projection tests that never set one run at this aspect.
    EXPECT_EQ(Camera::ScreenWidth(), 1920);
    EXPECT_EQ(Camera::ScreenHeight(), 1080);
    Camera::SetScreenSize(0, 600);
    EXPECT_TRUE(Log::Contains("screen size 0x600", LogLevel::Error));
    // The refused size is dropped and the earlier one stays in force.
    EXPECT_EQ(Camera::ScreenWidth(), 1920);

    // Content with a broken lens: a line naming the object, and finite maths.
    GameObject* go = rt.CreateObject("Broken Lens");
    // The lens values are set while the object is inactive, so the camera becomes active with them
    // already in place.
    go->SetActive(false);
    auto* camera = go->AddComponent<Camera>();
    camera->fieldOfView = 0;
    camera->farClipPlane = -1;
    go->SetActive(true);
    EXPECT_TRUE(Log::Contains("Camera 'Broken Lens'", LogLevel::Error));
    const Vector3 v = camera->WorldToViewportPoint({1, 1, 10});
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
    // Finite numbers are not enough: a field of view of 0 or a far plane at -1, taken literally,
    // would show nothing, yet a sphere straight ahead must still be visible.
    EXPECT_TRUE(camera->IsSphereVisible({0, 0, 10}, 0.5f));
}

}  // namespace
}  // namespace engine
