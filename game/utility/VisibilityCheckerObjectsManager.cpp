/*
 * A per-runtime slot holds the current manager, and checkers add themselves to its list. Start
 * schedules one hiding of the whole list at the end of the frame; Update decides whether a frame
 * runs a pass, and CheckAll tests the entries against the camera planes and shows or hides them.
 * Callbacks may change the list in mid-pass, so removal blanks an entry and CompactObjects erases
 * the blanks once _objectCounter is back at -1.
 */
#include "game/utility/VisibilityCheckerObjectsManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace game {

ENGINE_REGISTER_TYPE(VisibilityCheckerObjectsManager)

VisibilityCheckerObjectsManager* VisibilityCheckerObjectsManager::Instance() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    if (!slot.instance)
        slot.instance =
            engine::Runtime::Current().FindObjectOfType<VisibilityCheckerObjectsManager>();
    return slot.instance.Get();
}

VisibilityCheckerObjectsManager* VisibilityCheckerObjectsManager::CachedInstance() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Local<Slot>().instance.Get();
}

void VisibilityCheckerObjectsManager::Awake() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    if (VisibilityCheckerObjectsManager* old = slot.instance.Get(); old && old != this) {
        // The objects that registered with the old manager never register
        // again, so this one takes them over.
        for (const auto& obj : old->_objects)
            if (obj) AddObject(*obj);
        old->_objects.clear();
        engine::Runtime::Current().Destroy(&old->GetGameObject());
    }
    slot.instance = this;
}

void VisibilityCheckerObjectsManager::OnDestroy() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    // An old manager replaced in Awake may be destroyed after the slot already points to its
    // successor, and must leave that alone.
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

void VisibilityCheckerObjectsManager::Start() {
    _camera = engine::Camera::Main();
    StartSequence(HideAllAtEndOfFrame());
}

engine::Sequence VisibilityCheckerObjectsManager::HideAllAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    // Looping by index tolerates entries added by code that a Disable sets off, where a range
    // loop's iterators could dangle.
    for (size_t i = 0; i < _objects.size(); ++i)
        if (VisibilityCheckerObject* obj = _objects[i].Get()) obj->Disable();
    _objectCounter = -1;
}

void VisibilityCheckerObjectsManager::AddObject(VisibilityCheckerObject& obj) {
    if (std::any_of(_objects.begin(), _objects.end(),
                    [&](const auto& r) { return r.Get() == &obj; }))
        return;
    _objects.emplace_back(&obj);  // appended: a running pass reaches it at its end
}

void VisibilityCheckerObjectsManager::RemoveObject(VisibilityCheckerObject& obj) {
    for (auto& r : _objects) {
        if (r.Get() != &obj) continue;
        r.Reset();
        _hasHoles = true;
    }
    // During a pass the erase waits, since it would shift later entries under the counter and one
    // would be missed.
    if (_objectCounter < 0) CompactObjects();
}

void VisibilityCheckerObjectsManager::CompactObjects() {
    if (!_hasHoles) return;
    std::erase_if(_objects, [](const auto& r) { return !r; });
    _hasHoles = false;
}

void VisibilityCheckerObjectsManager::Update() {
    // The count adds up over passes: with a step of 5 and two visible objects, passes reach 2, 4
    // and 6, then two frames go without one. The step must be above zero, or this branch is taken
    // on each frame and no pass runs.
    if (_enabledObjectCounter >= enabledObjectCounterStep) {
        _enabledObjectCounter = 0;
        skipNext = true;
        return;
    }
    if (skipNext) {
        skipNext = false;
        return;
    }
    CheckAll();
}

void VisibilityCheckerObjectsManager::CheckAll() {
    if (!_camera) _camera = engine::Camera::Main();
    if (!_camera) return;
    _frustumPlanes = _camera->FrustumPlanes();
    // By index, leaving removed entries as holes until the pass is over, so
    // showing or hiding an object (and whatever that sets off) never makes
    // the pass skip one.
    for (_objectCounter = 0; _objectCounter < static_cast<int>(_objects.size()); ++_objectCounter) {
        VisibilityCheckerObject* obj = _objects[_objectCounter].Get();
        if (!obj) {
            _hasHoles = true;
            continue;
        }
        if (CheckObject(*obj)) ++_enabledObjectCounter;
    }
    _objectCounter = -1;
    CompactObjects();
}

bool VisibilityCheckerObjectsManager::IsBoxInside(const std::array<engine::Plane, 6>& planes,
                                                  const engine::Vector3& center,
                                                  const engine::Vector3& extents) {
    for (const engine::Plane& p : planes) {
        // The half sizes projected on the normal: for normal (1,0,0) and extents of 0.5 it is 0.5,
        // so a centre at distance -0.3 passes and one at -0.6 fails.
        const float reach = std::abs(p.normal.x) * extents.x + std::abs(p.normal.y) * extents.y +
                            std::abs(p.normal.z) * extents.z;
        if (p.GetDistanceToPoint(center) < -reach) return false;
    }
    return true;
}

bool VisibilityCheckerObjectsManager::CheckObject(VisibilityCheckerObject& obj) {
    const VisibilityBounds& b = obj.Bounds();
    // The offset is added in world axes, so turning or scaling the object leaves the size and
    // offset of its box unchanged.
    const bool isVisible =
        IsBoxInside(_frustumPlanes, obj.GetTransform().Position() + b.center, b.extents);
    if (isVisible) {
        obj.Enable();
    } else {
        obj.Disable();
    }
    return isVisible;
}

}  // namespace game
