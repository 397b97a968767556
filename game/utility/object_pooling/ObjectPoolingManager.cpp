/*
 * Lends out objects from a list of pools and takes them back, at once or after a delay.
 * GetObjectFromPool picks a pool by index, resets the object's scale and rotation and activates
 * it; ReturnObjectToPool puts it on that pool's stack, deactivates it and parents it to the
 * manager. Delayed returns wait in a list that Update works through, and both lending and
 * returning an object remove its waiting entries. One manager per runtime is registered in a
 * shared slot.
 */
#include "game/utility/object_pooling/ObjectPoolingManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/utility/object_pooling/PoolObjectBase.h"

namespace game {

ENGINE_REGISTER_TYPE(ObjectPoolingManager)

ObjectPoolingManager* ObjectPoolingManager::Instance() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    // Searches only while the slot is empty or its manager has been destroyed, so a call made
    // before Awake can still find the manager.
    if (!slot.instance)
        slot.instance = engine::Runtime::Current().FindObjectOfType<ObjectPoolingManager>();
    return slot.instance.Get();
}

// Never searches, and gives null when no runtime is current, where Instance needs one.
ObjectPoolingManager* ObjectPoolingManager::CachedInstance() {
    if (!engine::Runtime::HasCurrent()) return nullptr;
    return engine::Runtime::Current().Local<Slot>().instance.Get();
}

void ObjectPoolingManager::Awake() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    // Instance may already have put this very manager in the slot, so only a different one marks
    // this as a duplicate. A duplicate destroys its whole game object and skips the validation.
    if (slot.instance && slot.instance.Get() != this) {
        engine::Runtime::Current().Destroy(&GetGameObject());
        return;
    }
    slot.instance = this;
    ValidatePools();
}

void ObjectPoolingManager::OnDestroy() {
    Slot& slot = engine::Runtime::Current().Local<Slot>();
    // A duplicate that is being destroyed must not empty the slot of the manager that stays.
    if (slot.instance.Get() == this) slot.instance = nullptr;
}

void ObjectPoolingManager::ValidatePools() {
    for (size_t i = 0; i < ObjectPools.size(); ++i) {
        IPoolObject* prefab = ObjectPools[i].GetPoolObjectPrefab();
        if (!prefab) {
            engine::Log::Error("Missing prefab at pool index: " + std::to_string(i));
            continue;
        }
        // The template is known to exist here, since GetPoolObjectPrefab gives null without one.
        if (auto* base = ObjectPools[i].poolObjectPrefab->GetComponent<PoolObjectBase>())
            base->ManuallyValidate();
    }
}

// Compares game objects by identity, so only the template itself matches; a spawned copy gives -1.
int ObjectPoolingManager::GetIndexOfAPoolByPrefab(const IPoolObject& prefab) const {
    const engine::GameObject* object = &prefab.GetGameObject();
    for (size_t i = 0; i < ObjectPools.size(); ++i)
        if (ObjectPools[i].poolObjectPrefab.Get() == object) return static_cast<int>(i);
    return -1;
}

IPoolObject* ObjectPoolingManager::GetPrefabObjectOfAPool(int poolNo) const {
    if (poolNo < 0 || poolNo >= static_cast<int>(ObjectPools.size())) return nullptr;
    return ObjectPools[poolNo].GetPoolObjectPrefab();
}

// The result points into ObjectPools, so it holds only until that list is changed.
ObjectPool* ObjectPoolingManager::PoolAt(int poolNo, const char* operation) {
    if (poolNo < 0 || poolNo >= static_cast<int>(ObjectPools.size())) {
        engine::Log::Error(std::string(operation) + ": no pool at index " + std::to_string(poolNo) +
                           " in " + GetGameObject().Name() + " (" +
                           std::to_string(ObjectPools.size()) + " pools)");
        return nullptr;
    }
    return &ObjectPools[poolNo];
}

IPoolObject* ObjectPoolingManager::GetObjectFromPool(const IPoolObject& objectPrefab) {
    return GetObjectFromPool(objectPrefab.GetOwnerPoolIndex());
}

IPoolObject* ObjectPoolingManager::GetObjectFromPool(const PoolObjectBase& poolObjectBase) {
    return GetObjectFromPool(poolObjectBase.OwnerPoolIndex);
}

IPoolObject* ObjectPoolingManager::GetObjectFromPool(int poolNo) {
    ObjectPool* pool = PoolAt(poolNo, "GetObjectFromPool");
    if (!pool) return nullptr;
    IPoolObject* obj = pool->GetObject();
    // Happens only when the stack is empty and no copy could be made from the template.
    if (!obj) {
        engine::Log::Error("Missing prefab at pool index: " + std::to_string(poolNo));
        return nullptr;
    }
    // A return still waiting from the previous use would otherwise take the object away from its
    // new user.
    CancelDelayedReturns(*obj);
    // A previous user may have scaled or turned it.
    const engine::Transform& prefab = pool->poolObjectPrefab->GetTransform();
    engine::Transform& transform = obj->GetGameObject().GetTransform();
    transform.SetLocalScale(prefab.LocalScale());
    transform.SetRotation(prefab.Rotation());
    // Activated last, so the object wakes with its scale and rotation already restored. Position
    // and parent are not reset here; placing the object is up to the caller.
    obj->GetGameObject().SetActive(true);
    return obj;
}

IPoolObject* ObjectPoolingManager::SpawnPoolObject(const engine::GameObject& prefab) {
    const engine::Transform& t = prefab.GetTransform();
    engine::GameObject* copy =
        engine::Runtime::Current().Instantiate(prefab, t.Position(), t.Rotation());
    return copy ? ObjectPool::FindPoolObject(*copy) : nullptr;
}

void ObjectPoolingManager::ReturnObjectToPool(IPoolObject* poolObject) {
    if (!poolObject) return;
    // An early return makes the waiting ones pointless; left in the list, they would come due and
    // try to return the object again.
    CancelDelayedReturns(*poolObject);
    ObjectPool* pool = PoolAt(poolObject->GetOwnerPoolIndex(), "ReturnObjectToPool");
    if (!pool) return;
    // Pushed before anything else changes, so a second return neither runs OnReturnedToPool again
    // nor touches the object.
    if (!pool->Push(*poolObject)) {
        engine::Log::Warning("ReturnObjectToPool: " + poolObject->GetGameObject().Name() +
                             " is already in its pool; ignored");
        return;
    }
    poolObject->OnReturnedToPool();
    engine::GameObject& object = poolObject->GetGameObject();
    object.SetActive(false);
    object.GetTransform().SetParent(&GetTransform());
}

// Only notes the due time: a delay of 1.5 asked for at 12.0 is due at 13.5. Even a delay of 0
// waits for an Update, and an entry for a null object is dropped there.
void ObjectPoolingManager::ReturnObjectToPool(IPoolObject* poolObject, float delay) {
    _delayedPoolObjectReturns.push_back(
        {engine::Time::TimeSinceStart() + delay, engine::Ref<IPoolObject>(poolObject)});
}

void ObjectPoolingManager::CancelDelayedReturns(const IPoolObject& poolObject) {
    std::erase_if(_delayedPoolObjectReturns, [&](const DelayedPoolObjectReturn& r) {
        return r.PoolObject.Get() == &poolObject;
    });
}

void ObjectPoolingManager::APoolObjectDestroyed(const IPoolObject*) {
    // A destroyed object already reads as null through every ref, so its
    // pending entries are the ones that read null.
    std::erase_if(_delayedPoolObjectReturns,
                  [](const DelayedPoolObjectReturn& r) { return !r.PoolObject; });
}

// Handles the first due entry in the order of asking, not of due time. Three entries due together
// therefore take three frames, and one whose object is gone uses up a frame too.
void ObjectPoolingManager::Update() {
    const float now = engine::Time::TimeSinceStart();
    for (auto it = _delayedPoolObjectReturns.begin(); it != _delayedPoolObjectReturns.end(); ++it) {
        if (it->ReturnTime > now) continue;
        IPoolObject* obj = it->PoolObject.Get();
        // Erased before the return, because ReturnObjectToPool removes entries from this same list
        // and would leave the iterator invalid. The loop must also end after this, as the erase
        // has already invalidated it.
        _delayedPoolObjectReturns.erase(it);
        if (obj) ReturnObjectToPool(obj);
        return;  // one delayed return per frame
    }
}

}  // namespace game
