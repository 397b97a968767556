#pragma once
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class TypeBuilder;

// A half line: from origin along a unit direction.
struct Ray {
    Vector3 origin{0, 0, 0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A plane with its normal pointing to the side that counts as inside:
// dot(normal, p) + distance is the signed distance of p.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;
    float GetDistanceToPoint(const Vector3& p) const { return glm::dot(normal, p) + distance; }
};

// The camera that shows the world: a lens (perspective with a vertical field
// of view, or orthographic), clip planes, and the pose of its object; it looks
// along its transform's forward (+z), with y up, in the left-handed world.
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top
// right, with z the distance in front of the camera along its forward (negative
// behind it). Screen points are the same in pixels of the screen size the
// front end reports. The projection maps depth to [-1, 1], as OpenGL draws.
//
// The lens fits the screen: on a screen at least as wide as it is tall the
// configured vertical view holds; on a taller one the vertical view grows so
// that the horizontal view stays what a square screen shows, so a portrait
// window shows the world as wide as a square one instead of a narrow strip.
// Everything that projects (the matrix, viewport and screen points, rays,
// the frustum, the front end's sizes on screen) reads the fitted lens.
class Camera : public Behaviour {
public:
    // Vertical field of view in degrees on a screen at least as wide as it is
    // tall (perspective only).
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    bool orthographic = false;
    // Half the view's height in world units on a screen at least as wide as
    // it is tall (orthographic only).
    float orthographicSize = 5;

    // The aspect (width / height) below which the lens keeps its horizontal
    // view: a square. At 1 the fitted view meets the configured one, so a
    // window resized across square never jumps.
    static constexpr float kPortraitReferenceAspect = 1;

    static void Reflect(TypeBuilder& t);

    // The camera on the object tagged "MainCamera" among the enabled cameras
    // of the loaded scenes, else the first enabled camera; null when none.
    static Camera* Main();

    // Screen size in pixels for the current runtime, set by the front end
    // (1920 x 1080 until it says otherwise). Sizes below 1 are refused.
    static void SetScreenSize(int width, int height);
    static int ScreenWidth();
    static int ScreenHeight();
    float Aspect() const;

    // The vertical field of view, in degrees, that shows as much across at
    // aspect as verticalFieldOfView shows at the reference aspect (the value
    // itself at aspects from the reference up, or that are not positive):
    // 2 atan(tan(v / 2) * reference / aspect), at most 179 degrees.
    static float FittedFieldOfView(float verticalFieldOfView, float aspect);
    // The orthographic half height that does the same for halfHeight.
    static float FittedOrthographicSize(float halfHeight, float aspect);
    // The vertical field of view the lens draws with on the current screen.
    float DrawnFieldOfView() const;
    // Half the view's height in world units depth units in front of the
    // camera, on the current screen (the fitted half height, orthographic).
    float HalfHeightAt(float depth) const;

    Matrix4 ViewMatrix() const;
    Matrix4 ProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // The viewport point at v.z units in front of the camera, back in the world.
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // From the near plane through the screen point, unit direction.
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

    // Left, right, bottom, top, near, far; normals point into the view.
    std::array<Plane, 6> FrustumPlanes() const;
    bool IsSphereVisible(const Vector3& center, float radius) const;
    // An axis-aligned box by its centre and half sizes.
    bool IsBoxVisible(const Vector3& center, const Vector3& extents) const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The lens with out-of-range values replaced by safe ones.
    struct Lens {
        float fieldOfView, nearClip, farClip, orthographicSize;
    };
    Lens ValidLens() const;
    // The camera's pose without scale: camera space to world.
    Matrix4 CameraToWorld() const;
    // Camera-space point of a viewport point at depth z.
    Vector3 ViewportToCameraSpace(const Vector3& viewport) const;
};

}  // namespace engine
