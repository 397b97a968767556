#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"

namespace game {

// The box a checker is tested with: a centre offset from the object's world
// position and half sizes.
struct VisibilityBounds {
    engine::Vector3 center{0, 0, 0};
    engine::Vector3 extents{0.5f, 0.5f, 0.5f};

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("center", &VisibilityBounds::center).Field("extents", &VisibilityBounds::extents);
    }
};

// An object that the scene's VisibilityCheckerObjectsManager hides while it is
// out of the camera's view and shows again when it comes back.
//
// Hiding deactivates this behaviour's own scene object, and with it every
// behaviour on that object and below. Put checkers only on visual-only
// children (meshes, particles, labels), never on an object whose logic must
// keep running while it is out of view (characters, buildings, spend areas,
// collectables...).
//
// A checker registers with the manager the first time it is enabled and
// stays registered while hidden; it leaves the manager only when destroyed.
class VisibilityCheckerObject : public engine::Behaviour {
public:
    VisibilityBounds bounds;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("bounds", &VisibilityCheckerObject::bounds);
    }

    const VisibilityBounds& Bounds() const { return bounds; }
    bool IsEnabled() const { return _isEnabled; }
    bool IsAddedToManager() const { return _isAddedToManager; }

    // Show or hide the object (its scene object active or not).
    void Enable();
    void Disable();

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool _isAddedToManager = false;
    bool _isEnabled = true;
};

}  // namespace game
