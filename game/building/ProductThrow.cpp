/*
 * Takes a collectable from its item's pool, throws it in an arc and makes it collectable on
 * landing. TakeFromPool hands it over unready and free of old tweens, and Throw then runs a jump
 * and a scale tween of equal length, the second of which marks it ready. Return is the way back
 * for a product that is not to be used.
 */
#include "game/building/ProductThrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/collectables/Collectable.h"
#include "game/controllers/LevelController.h"
#include "game/inventory/ItemData.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

Collectable* ProductThrow::TakeFromPool(const ItemData* item, const std::string& owner) {
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!item || !pools) {
        engine::Log::Error(owner + ": no result item or no object pool to make it from");
        return nullptr;
    }
    IPoolObject* object = pools->GetObjectFromPool(item->OwnerPoolIndex);
    if (!object) return nullptr;
    auto* product = dynamic_cast<Collectable*>(object);
    if (!product) {
        engine::Log::Error(owner + ": the pool of " + item->ID + " holds no collectable");
        // The object is already out of the pool, so it must go back before the failure is
        // reported.
        pools->ReturnObjectToPool(object);
        return nullptr;
    }
    product->SetAsUnreadyToCollect();
    engine::Transform& t = product->GetTransform();
    if (LevelController* level = LevelController::Current()) t.SetParent(&level->GetTransform());
    // A tween left from an earlier use would fight the jump and scale that Throw starts.
    engine::TweenService::Current().Kill(&t);
    return product;
}

void ProductThrow::Return(Collectable& product) {
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
        pools->ReturnObjectToPool(&product);
    else
        engine::Runtime::Current().Destroy(&product.GetGameObject());
}

void ProductThrow::Throw(Collectable& product, const engine::Vector3& from,
                         const engine::Vector3& target) {
    engine::Transform& t = product.GetTransform();
    // Read before the halving, as the size to grow back to: a scale of 2 starts at 1 and ends at
    // 2.
    const engine::Vector3 fullScale = t.LocalScale();
    t.SetPosition(from + engine::Vector3(0, kStartHeight, 0));
    t.SetLocalScale(fullScale * 0.5f);
    engine::Tweens::Jump(t, target, kJumpHeight, 1, kSeconds).SetEase(engine::Ease::InSine);
    // The callback runs 0.75 seconds later, when the product may be gone, so it holds a Ref and
    // tests it instead of keeping the bare reference.
    engine::Ref<Collectable> thrown(&product);
    engine::Tweens::Scale(t, fullScale, kSeconds)
        .SetEase(engine::Ease::InCirc)
        .OnComplete([thrown] {
            if (Collectable* c = thrown.Get()) c->SetAsReadyToCollect(0);
        });
}

}  // namespace game
