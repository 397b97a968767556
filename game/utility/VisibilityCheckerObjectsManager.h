#pragma once
#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/camera/Camera.h"
#include "game/utility/VisibilityCheckerObject.h"

namespace game {

// Hides registered checker objects while their boxes are outside the main
// camera's view and shows them when they come back. The checks are spread
// over frames: once enabledObjectCounterStep objects were found visible, one
// frame resets the count and the next is skipped.
//
// Hidden objects stay registered, so every pass tests them again; objects
// that register or leave during a pass never make it skip another.
class VisibilityCheckerObjectsManager : public engine::Behaviour {
public:
    int enabledObjectCounterStep = 5;
    bool skipNext = false;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("enabledObjectCounterStep",
                &VisibilityCheckerObjectsManager::enabledObjectCounterStep);
    }

    // The newest manager; when none is cached, the first of the loaded scenes.
    static VisibilityCheckerObjectsManager* Instance();
    static VisibilityCheckerObjectsManager* CachedInstance();

    void AddObject(VisibilityCheckerObject& obj);
    void RemoveObject(VisibilityCheckerObject& obj);
    // The registered objects (entries of destroyed ones read null).
    const std::vector<engine::Ref<VisibilityCheckerObject>>& Objects() const { return _objects; }

    // Shows or hides obj by its box against the planes of the last check.
    bool CheckObject(VisibilityCheckerObject& obj);

    int EnabledObjectCounter() const { return _enabledObjectCounter; }

    // True when the box (centre, half sizes) is inside or crosses every plane.
    static bool IsBoxInside(const std::array<engine::Plane, 6>& planes,
                            const engine::Vector3& center, const engine::Vector3& extents);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        engine::Ref<VisibilityCheckerObjectsManager> instance;
    };

    engine::Sequence HideAllAtEndOfFrame();
    void CheckAll();
    void CompactObjects();

    std::vector<engine::Ref<VisibilityCheckerObject>> _objects;
    engine::Ref<engine::Camera> _camera;
    std::array<engine::Plane, 6> _frustumPlanes{};
    int _enabledObjectCounter = 0;
    // Position of the pass over _objects, -1 outside a pass.
    int _objectCounter = -1;
    bool _hasHoles = false;
};

}  // namespace game
