/*
 * Projects between world, viewport and screen points, builds rays, and tests spheres and boxes
 * against the view. The public lens fields may hold anything: ValidLens replaces bad values on
 * each read, and the fitting functions then widen the vertical view on portrait screens.
 * HalfHeightAt gives the resulting view size to the point conversions, while the matrices feed the
 * frustum planes, so both must keep using the same fitted lens. The screen size belongs to the
 * current runtime and is shared by its cameras. Enabling and disabling a camera adds it to and
 * removes it from the registry that Main asks.
 */
#include "engine/world/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/CameraRegistry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Camera)

namespace {

struct ScreenSize {
    int width = 1920;
    int height = 1080;
};

// Both limits keep the half angle's tangent positive and finite; at 180 degrees it has no finite
// value.
constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179;
constexpr float kMinNearClip = 0.001f;

bool IsFinite(float v) {
    return std::isfinite(v);
}

}  // namespace

void Camera::Reflect(TypeBuilder& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::Main() {
    if (!Runtime::HasCurrent()) return nullptr;
    return CameraRegistry::Current().MainCamera();
}

void Camera::SetScreenSize(int width, int height) {
    // A refused size leaves the old one in place, and Aspect and the screen conversions can divide
    // by the stored size without meeting zero.
    if (width < 1 || height < 1) {
        Log::Error("Camera: screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused, it must be at least 1x1");
        return;
    }
    ScreenSize& size = Runtime::Current().Local<ScreenSize>();
    size.width = width;
    size.height = height;
}

int Camera::ScreenWidth() {
    return Runtime::Current().Local<ScreenSize>().width;
}
int Camera::ScreenHeight() {
    return Runtime::Current().Local<ScreenSize>().height;
}

float Camera::Aspect() const {
    // The casts come before the division because whole numbers would turn 1920 / 1080 into 1.
    return static_cast<float>(ScreenWidth()) / static_cast<float>(ScreenHeight());
}

float Camera::FittedFieldOfView(float verticalFieldOfView, float aspect) {
    // Written as a negated test so that a NaN aspect also returns the configured angle.
    if (!(aspect > 0) || aspect >= kPortraitReferenceAspect) return verticalFieldOfView;
    // The half width is the half height's tangent times the aspect, so dividing the tangent by the
    // aspect keeps the width. For 60 degrees at aspect 0.5, 0.577 becomes 1.155, and the fitted
    // angle is about 98.2 degrees.
    const float halfTan = std::tan(glm::radians(verticalFieldOfView) * 0.5f);
    // A sliver of a window would ask for 180 degrees, where the projection breaks down.
    const float fitted = glm::degrees(2 * std::atan(halfTan * kPortraitReferenceAspect / aspect));
    return std::min(fitted, kMaxFieldOfView);
}

float Camera::FittedOrthographicSize(float halfHeight, float aspect) {
    if (!(aspect > 0) || aspect >= kPortraitReferenceAspect) return halfHeight;
    // A half height of 5 at aspect 0.5 becomes 10, so the half width stays 5.
    return halfHeight * kPortraitReferenceAspect / aspect;
}

float Camera::DrawnFieldOfView() const {
    return FittedFieldOfView(ValidLens().fieldOfView, Aspect());
}

float Camera::HalfHeightAt(float depth) const {
    if (orthographic) return FittedOrthographicSize(ValidLens().orthographicSize, Aspect());
    // Grows in step with depth: 60 degrees at depth 10 gives about 5.77. A negative depth gives a
    // negative half height.
    return depth * std::tan(glm::radians(DrawnFieldOfView()) * 0.5f);
}

void Camera::Awake() {
    const Lens lens = ValidLens();
    // This only reports: the fields keep their values and ValidLens corrects them again on each
    // read. A NaN field is caught too, since it equals nothing, not even its replacement.
    const bool isValid = lens.fieldOfView == fieldOfView && lens.nearClip == nearClipPlane &&
                         lens.farClip == farClipPlane && lens.orthographicSize == orthographicSize;
    if (!isValid)
        Log::Error("Camera '" + Name() + "': lens out of range (field of view " +
                   std::to_string(fieldOfView) + ", clip " + std::to_string(nearClipPlane) +
                   " to " + std::to_string(farClipPlane) + ", size " +
                   std::to_string(orthographicSize) + "), safe values are used");
}

void Camera::OnEnable() {
    CameraRegistry::Current().AddCamera(*this);
}
void Camera::OnDisable() {
    CameraRegistry::Current().RemoveCamera(*this);
}

Camera::Lens Camera::ValidLens() const {
    Lens lens{fieldOfView, nearClipPlane, farClipPlane, orthographicSize};
    if (!IsFinite(lens.fieldOfView) || lens.fieldOfView < kMinFieldOfView ||
        lens.fieldOfView > kMaxFieldOfView)
        lens.fieldOfView = 60;
    if (!IsFinite(lens.nearClip) || lens.nearClip < kMinNearClip) lens.nearClip = 0.3f;
    // Checked after the near plane is settled, because the far one must lie beyond it. With near
    // at 2000 and far at 1000, far becomes 4000.
    if (!IsFinite(lens.farClip) || lens.farClip <= lens.nearClip)
        lens.farClip = std::max(1000.0f, lens.nearClip * 2);
    if (!IsFinite(lens.orthographicSize) || lens.orthographicSize <= 0) lens.orthographicSize = 5;
    return lens;
}

Matrix4 Camera::CameraToWorld() const {
    const Transform& t = GetTransform();
    // The object's scale is left out, so depths along the view stay in world units.
    return glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
}

Matrix4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The inverse of CameraToWorld, built directly: move the camera to the origin, then turn by
    // the conjugate, which undoes a rotation only if the quaternion has unit length.
    return glm::mat4_cast(glm::conjugate(t.Rotation())) *
           glm::translate(Matrix4(1.0f), -t.Position());
}

Matrix4 Camera::ProjectionMatrix() const {
    const Lens lens = ValidLens();
    const float aspect = Aspect();
    if (orthographic) {
        // The depth passed here does not matter, as an orthographic view has one size at every
        // depth.
        const float h = HalfHeightAt(0), w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, lens.nearClip, lens.farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(DrawnFieldOfView()), aspect, lens.nearClip,
                                 lens.farClip);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 c = Vector3(ViewMatrix() * Vector4(world, 1.0f));
    // Points on the camera plane are taken a hair in front so the result
    // stays finite.
    float depth = c.z;
    if (std::abs(depth) < 1e-6f) depth = depth < 0 ? -1e-6f : 1e-6f;
    const float halfHeight = HalfHeightAt(depth);
    const float halfWidth = halfHeight * Aspect();
    // Returns the true depth, not the nudged one. Behind a perspective camera the half sizes are
    // negative, which mirrors x and y, so callers must check that z is positive before using the
    // point.
    return {0.5f + 0.5f * c.x / halfWidth, 0.5f + 0.5f * c.y / halfHeight, c.z};
}

Vector3 Camera::ViewportToCameraSpace(const Vector3& viewport) const {
    const float halfHeight = HalfHeightAt(viewport.z);
    const float halfWidth = halfHeight * Aspect();
    // Maps 0..1 to -1..1 before scaling, so x = 0.75 lies half a half width to the right. At z = 0
    // a perspective view has no size and every point falls on the camera.
    return {(viewport.x * 2 - 1) * halfWidth, (viewport.y * 2 - 1) * halfHeight, viewport.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return Vector3(CameraToWorld() * Vector4(ViewportToCameraSpace(viewport), 1.0f));
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    return {v.x * ScreenWidth(), v.y * ScreenHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint({screen.x / ScreenWidth(), screen.y / ScreenHeight(), screen.z});
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Lens lens = ValidLens();
    // The z passed in is ignored; the near distance takes its place, so the ray starts where
    // drawing does.
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, lens.nearClip});
    // Orthographic rays are parallel; perspective ones fan out from the camera's position.
    if (orthographic) return {onNear, GetTransform().Forward()};
    return {onNear, glm::normalize(onNear - GetTransform().Position())};
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    return ViewportPointToRay({screen.x / ScreenWidth(), screen.y / ScreenHeight(), 0});
}

std::array<Plane, 6> Camera::FrustumPlanes() const {
    const Matrix4 m = ProjectionMatrix() * ViewMatrix();
    // glm indexes the column first, so a row has to be gathered across the four columns.
    auto row = [&m](int i) { return Vector4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // A point is in view when each of its clip x, y and z lies within -w..w. For the left side, x
    // + w >= 0 is row 3 plus row 0 applied to the point. As the matrix starts from world space,
    // the planes are in world space too.
    const Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 n(raw[i]);
        const float length = glm::length(n);
        // Normal and offset are divided by the same length, which makes plane distances world
        // units that can be compared with a radius.
        planes[i] = {n / length, raw[i].w / length};
    }
    return planes;
}

// A sphere that touches a plane counts as visible. One outside near a corner may pass as well,
// since no single plane has it fully behind.
bool Camera::IsSphereVisible(const Vector3& center, float radius) const {
    for (const Plane& p : FrustumPlanes())
        if (p.GetDistanceToPoint(center) < -radius) return false;
    return true;
}

bool Camera::IsBoxVisible(const Vector3& center, const Vector3& extents) const {
    for (const Plane& p : FrustumPlanes()) {
        // The box corner farthest along the plane's normal decides.
        const float reach = glm::dot(glm::abs(p.normal), glm::abs(extents));
        if (p.GetDistanceToPoint(center) < -reach) return false;
    }
    return true;
}

}  // namespace engine
