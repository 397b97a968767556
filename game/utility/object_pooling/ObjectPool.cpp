/*
 * Keeps returned copies of one template on a stack and hands out the latest first, making a new
 * copy when none is left. The stack and the set of idle handles change together: Push adds to both
 * and GetObject removes from both.
 */
#include "game/utility/object_pooling/ObjectPool.h"

#include "engine/core/GameObject.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

// Takes the first live component that implements IPoolObject, in component order, so an object
// carrying two is represented by the earlier one.
IPoolObject* ObjectPool::FindPoolObject(const engine::GameObject& object) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        engine::Component* c = object.GetComponentAt(i);
        if (!c->IsAlive()) continue;
        if (auto* p = dynamic_cast<IPoolObject*>(c)) return p;
    }
    return nullptr;
}

IPoolObject* ObjectPool::GetPoolObjectPrefab() const {
    engine::GameObject* prefab = poolObjectPrefab.Get();
    return prefab ? FindPoolObject(*prefab) : nullptr;
}

// The cast throws std::bad_cast for a class that does not also derive engine::Object.
const engine::ObjectHandle* ObjectPool::HandleOf(const IPoolObject& poolObject) {
    return dynamic_cast<const engine::Object&>(poolObject).Handle().get();
}

IPoolObject* ObjectPool::GetObject() {
    while (!Objects.empty()) {
        // Copied before the pop, so the handle stays alive until its entry has left the idle set.
        engine::Ref<IPoolObject> top = Objects.back();
        Objects.pop_back();
        if (IPoolObject* obj = top.Get()) {
            _idle.erase(HandleOf(*obj));
            return obj;
        }
        // Destroyed while idle (its handle outlives it through our ref).
        std::erase_if(_idle, [](const engine::ObjectHandle* h) { return h->target == nullptr; });
    }
    engine::GameObject* prefab = poolObjectPrefab.Get();
    // A template without an IPoolObject is refused before copying, so no unusable copy is left in
    // the scene.
    if (!prefab || !GetPoolObjectPrefab()) return nullptr;
    return ObjectPoolingManager::SpawnPoolObject(*prefab);
}

bool ObjectPool::IsIdle(const IPoolObject& poolObject) const {
    return _idle.contains(HandleOf(poolObject));
}

bool ObjectPool::Push(IPoolObject& poolObject) {
    // The insert doubles as the test: it fails when the handle is already there, and the stack is
    // then left alone.
    if (!_idle.insert(HandleOf(poolObject)).second) return false;
    Objects.emplace_back(&poolObject);
    return true;
}

}  // namespace game
