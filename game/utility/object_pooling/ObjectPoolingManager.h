#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/utility/object_pooling/IPoolObject.h"
#include "game/utility/object_pooling/ObjectPool.h"

namespace game {

class PoolObjectBase;

// The scene's pools of often-spawned, short-lived objects. Idle objects are
// inactive children of the manager's object; an object taken out belongs to
// its taker until it is returned, at once or after a delay. Delayed returns
// are served one per frame, in order of request.
//
// An object is idle at most once: returning an idle object is refused with a
// warning (two later takers would otherwise share it), and taking or
// returning an object cancels any delayed return still pending for it.
class ObjectPoolingManager : public engine::Behaviour {
public:
    struct DelayedPoolObjectReturn {
        float ReturnTime = 0;  // game time in seconds
        engine::Ref<IPoolObject> PoolObject;
    };

    std::vector<ObjectPool> ObjectPools;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("ObjectPools", &ObjectPoolingManager::ObjectPools);
    }

    // The cached instance, else the first manager of the loaded scenes.
    static ObjectPoolingManager* Instance();
    // The cached instance only (no search), for teardown paths.
    static ObjectPoolingManager* CachedInstance();

    int GetIndexOfAPoolByPrefab(const IPoolObject& prefab) const;
    IPoolObject* GetPrefabObjectOfAPool(int poolNo) const;

    // An active object of the pool; position and parent are left to the
    // caller. Null, with an error line, for a pool index outside the list or
    // a pool without a usable template.
    IPoolObject* GetObjectFromPool(const IPoolObject& objectPrefab);
    IPoolObject* GetObjectFromPool(int poolNo);
    IPoolObject* GetObjectFromPool(const PoolObjectBase& poolObjectBase);
    // The same, typed like the template.
    template <class T>
    T* GetObjectFromPoolAs(const T& objectPrefab) {
        return dynamic_cast<T*>(GetObjectFromPool(static_cast<const IPoolObject&>(objectPrefab)));
    }

    void ReturnObjectToPool(IPoolObject* poolObject);
    void ReturnObjectToPool(IPoolObject* poolObject, float delay);
    void APoolObjectDestroyed(const IPoolObject* poolObject);

    // A new copy of a template as a root object at the template's pose.
    static IPoolObject* SpawnPoolObject(const engine::GameObject& prefab);

    const std::vector<DelayedPoolObjectReturn>& DelayedReturns() const {
        return _delayedPoolObjectReturns;
    }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        engine::Ref<ObjectPoolingManager> instance;
    };

    ObjectPool* PoolAt(int poolNo, const char* operation);
    void ValidatePools();
    void CancelDelayedReturns(const IPoolObject& poolObject);

    std::vector<DelayedPoolObjectReturn> _delayedPoolObjectReturns;
};

}  // namespace game
