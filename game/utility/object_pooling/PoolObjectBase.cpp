/*
 * Ties a pooled behaviour to its pool. Validation searches the manager's pools for the one whose
 * template carries this very behaviour, and destruction tells the manager about it.
 */
#include "game/utility/object_pooling/PoolObjectBase.h"

#include "engine/core/GameObject.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PoolObjectBase)

void PoolObjectBase::OnValidate() {
    ObjectPoolingManager* manager = ObjectPoolingManager::Instance();
    if (!manager) return;
    // Cleared first, so a behaviour that is no pool's template ends at -1.
    OwnerPoolIndex = -1;
    for (size_t i = 0; i < manager->ObjectPools.size(); ++i) {
        engine::GameObject* prefab = manager->ObjectPools[i].poolObjectPrefab.Get();
        if (prefab && prefab->GetComponent<PoolObjectBase>() == this) {
            OwnerPoolIndex = static_cast<int>(i);
            return;
        }
    }
}

void PoolObjectBase::OnDestroy() {
    if (ObjectPoolingManager* manager = ObjectPoolingManager::CachedInstance())
        manager->APoolObjectDestroyed(this);
}

}  // namespace game
