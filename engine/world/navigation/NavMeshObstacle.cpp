/*
 * Keeps one box or cylinder cut into a navigation mesh in step with its object. Enabling registers
 * it with the navigation service and cuts; FollowTransform then compares the current pose with the
 * one recorded at the last cut and, past a threshold, takes the old shape out and cuts a new one.
 * An _id of 0 means nothing is in the mesh, which makes Uncut a no-op.
 */
#include "engine/world/navigation/NavMeshObstacle.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world/navigation/NavigationService.h"

namespace engine {

ENGINE_REGISTER_TYPE(NavMeshObstacle)

namespace {

// A box turned by more than this is cut in again.
constexpr float kCarveTurnDegrees = 2.0f;
// A scale that changes by more than this share is cut in again.
constexpr float kCarveScaleChange = 0.05f;
constexpr float kMinScale = 1e-3f;

float WorldYaw(const Transform& transform) {
    const Vector3 forward = transform.Forward();
    // Positive yaw turns +z toward +x.
    return glm::degrees(std::atan2(forward.x, forward.z));
}

// Takes the shorter way round, so crossing the seam of atan2 is no large turn: 350 and 10 differ
// by 340, which becomes 20.
float YawDifference(float a, float b) {
    float d = std::fmod(std::fabs(a - b), 360.0f);
    return d > 180.0f ? 360.0f - d : d;
}

}  // namespace

void NavMeshObstacle::OnEnable() {
    if (!carving) {
        Log::Warning("NavMeshObstacle '" + Name() +
                     "': not carving, so it does not change the navigation mesh");
        return;
    }
    NavigationService::Current().AddObstacle(*this);
    _isRegistered = true;
    Cut();
}

void NavMeshObstacle::OnDisable() {
    Uncut();
    if (_isRegistered) {
        if (NavigationService* service = NavigationService::Find()) service->RemoveObstacle(*this);
        _isRegistered = false;
    }
}

void NavMeshObstacle::OnDestroy() { OnDisable(); }

void NavMeshObstacle::Cut() {
    // Remembered because meshKind may change while the cut stands, and Uncut must remove the id
    // from the mesh that gave it.
    _cutKind = meshKind;
    NavMesh& mesh = NavigationService::Current().Mesh(_cutKind);
    const Transform& transform = GetTransform();
    const Vector3 scale = glm::abs(transform.LossyScale());
    // The pose is recorded even when the scale check below skips the cut; measured against a scale
    // near zero, later growth passes the threshold in FollowTransform and cuts the shape in.
    _cutCenter = transform.TransformPoint(center);
    _cutYaw = WorldYaw(transform);
    _poseVersion = transform.PoseVersion();
    _cutScale = scale;
    // Shrunk to nothing (e.g. at the start of a pop-in): nothing to cut yet.
    if (std::min({scale.x, scale.y, scale.z}) < kMinScale) return;
    if (shape == NavMeshObstacleShape::Capsule) {
        const float r = radius * std::max(scale.x, scale.z);
        const float h = height * scale.y;
        _id = mesh.AddCylinderObstacle(_cutCenter - Vector3(0.0f, h * 0.5f, 0.0f), r, h);
    } else {
        _id = mesh.AddOrientedBoxObstacle(_cutCenter, size * scale * 0.5f, _cutYaw);
    }
    if (_id == 0) Log::Error("NavMeshObstacle '" + Name() + "': could not be cut into the mesh");
}

void NavMeshObstacle::Uncut() {
    if (_id == 0) return;
    if (NavigationService* service = NavigationService::Find())
        service->Mesh(_cutKind).RemoveObstacle(_id);
    _id = 0;
}

void NavMeshObstacle::FollowTransform() {
    if (!_isRegistered) return;
    const Transform& transform = GetTransform();
    if (transform.PoseVersion() == _poseVersion) return;
    // Noted even when the change is too small to cut again. The cut pose stays, so small steps add
    // up: with a threshold of 0.1, three moves of 0.04 the same way reach 0.12.
    _poseVersion = transform.PoseVersion();
    const bool isMoved =
        glm::distance(transform.TransformPoint(center), _cutCenter) > carveMoveThreshold;
    const bool isTurned = shape == NavMeshObstacleShape::Box &&
                          YawDifference(WorldYaw(transform), _cutYaw) > kCarveTurnDegrees;
    const Vector3 scale = glm::abs(transform.LossyScale());
    const bool isScaled = glm::length(scale - _cutScale) > kCarveScaleChange * glm::length(_cutScale);
    if (!isMoved && !isTurned && !isScaled) return;
    Uncut();
    Cut();
}

}  // namespace engine
