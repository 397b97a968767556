#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/navigation/NavMesh.h"
#include "engine/world/navigation/NavMeshKind.h"

namespace engine {

enum class NavMeshObstacleShape { Box, Capsule };

// A solid thing that agents must walk around, cut into the navigation mesh
// while it is enabled and active and taken out again when it is disabled. It
// follows its object: a move beyond carveMoveThreshold (or a turn of a box)
// cuts it in at the new place.
class NavMeshObstacle : public Behaviour {
public:
    NavMeshObstacleShape shape = NavMeshObstacleShape::Box;
    // Box size, in the object's space.
    Vector3 size{1.0f, 1.0f, 1.0f};
    // Capsule, standing upright.
    float radius = 0.5f;
    float height = 2.0f;
    // Middle of the shape, in the object's space.
    Vector3 center{0.0f};
    // Only carving obstacles change the mesh; the crowd has no other way to
    // keep agents off an obstacle, so a non-carving one is left out with a warning.
    bool carving = true;
    float carveMoveThreshold = 0.1f;
    // The mesh it cuts: a building stands in the ground mesh, a moored hull in
    // the water mesh. A change takes effect at its next cut.
    NavMeshKind meshKind = NavMeshKind::Ground;

    static void Reflect(TypeBuilder& t) {
        t.Field("shape", &NavMeshObstacle::shape)
            .Field("size", &NavMeshObstacle::size)
            .Field("radius", &NavMeshObstacle::radius)
            .Field("height", &NavMeshObstacle::height)
            .Field("center", &NavMeshObstacle::center)
            .Field("carving", &NavMeshObstacle::carving)
            .Field("carveMoveThreshold", &NavMeshObstacle::carveMoveThreshold)
            .Field("meshKind", &NavMeshObstacle::meshKind);
    }

    // True while it cuts the mesh.
    bool IsInMesh() const { return _id != 0; }

    // For the navigation service, once per frame before the mesh update.
    void FollowTransform();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Cut();
    void Uncut();

    NavObstacleId _id = 0;
    NavMeshKind _cutKind = NavMeshKind::Ground;
    bool _isRegistered = false;
    uint64_t _poseVersion = 0;
    Vector3 _cutCenter{0.0f};
    float _cutYaw = 0.0f;
    Vector3 _cutScale{1.0f};
};

}  // namespace engine
