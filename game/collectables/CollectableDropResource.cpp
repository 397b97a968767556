#include "game/collectables/CollectableDropResource.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/collectables/Collectable.h"
#include "game/controllers/LevelController.h"
#include "game/extensions/ListExtensions.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(CollectableDropResource)

int CollectableDropResource::ChooseRow(const std::vector<CollectableDrop>& drops, int roll) {
    for (size_t i = 0; i < drops.size(); ++i)
        if (drops[i].Possibility > static_cast<float>(roll)) return static_cast<int>(i);
    return -1;
}

std::optional<CollectableDropResource::CertainDrop> CollectableDropResource::CertainLoot() const {
    if (maxDropCount < 1 || collectableDrops.empty()) return std::nullopt;
    const CollectableDrop& first = collectableDrops.front();
    if (first.Possibility < 100 || !first.CollectableItemData || first.CountRange.x != first.CountRange.y ||
        first.ValueMultiplierRange.x != first.ValueMultiplierRange.y)
        return std::nullopt;
    int value = 1;
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
        if (auto* prefab =
                dynamic_cast<Collectable*>(pools->GetPrefabObjectOfAPool(first.CollectableItemData->OwnerPoolIndex)))
            value = prefab->value;
    return CertainDrop{first.CollectableItemData, first.CountRange.x * first.ValueMultiplierRange.x * value};
}

void CollectableDropResource::Shuffle() { collectableDrops = ListExtensions::Shuffle(collectableDrops); }

int CollectableDropResource::DrawCount(const CollectableDrop& drop) const {
    return engine::Random::Current().Range(drop.CountRange.x, drop.CountRange.y + 1);
}

void CollectableDropResource::Drop(float multiplier) {
    if (droppedCount >= maxDropCount || collectableDrops.empty()) return;
    engine::Random& random = engine::Random::Current();
    int row = ChooseRow(collectableDrops, random.Range(0, 100));
    if (row < 0) {
        if (!isNeedsToDropSomethingForSure) return;
        row = random.Range(0, static_cast<int>(collectableDrops.size()));
    }
    // A copy: a thrown collectable's callbacks must not see the table change.
    const CollectableDrop drop = collectableDrops[static_cast<size_t>(row)];
    // The bound is drawn anew before every test.
    for (int i = 0; i < DrawCount(drop); ++i) ThrowOne(drop, multiplier);
    ++droppedCount;
}

void CollectableDropResource::ThrowOne(const CollectableDrop& drop, float multiplier) {
    const std::string owner = "CollectableDropResource on '" + GetGameObject().Name() + "'";
    if (!drop.CollectableItemData) {
        engine::Log::Error(owner + ": a drop row has no CollectableItemData");
        return;
    }
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!pools) {
        engine::Log::Error(owner + ": no object pooling manager to take a " + drop.CollectableItemData->ID + " from");
        return;
    }
    engine::Random& random = engine::Random::Current();
    const engine::Vector3 r = random.OnUnitSphere();
    auto* collectable = dynamic_cast<Collectable*>(pools->GetObjectFromPool(drop.CollectableItemData->OwnerPoolIndex));
    if (!collectable) {
        engine::Log::Error(owner + ": the pool of " + drop.CollectableItemData->ID + " holds no collectable");
        return;
    }
    collectable->SetAsUnreadyToCollect();
    const IntVector2& range = drop.ValueMultiplierRange;
    const int k = range.x == range.y ? range.x : random.Range(range.x, range.y);
    collectable->ApplyMultiplierToValue(static_cast<float>(k) * multiplier);

    const engine::Transform& self = GetTransform();
    engine::Transform& t = collectable->GetTransform();
    t.SetPosition(self.Position() + engine::Vector3(0, kSpawnHeight, 0));
    t.SetEulerAngles(engine::Vector3(0, random.Range(0.0f, 360.0f), 0));
    // The random part of the landing point never points down.
    const engine::Vector3 landing = self.Position() + dropOffset.x * self.Right() + dropOffset.y * self.Up() +
                                    dropOffset.z * self.Forward() + kScatterRadius * r.x * self.Right() +
                                    std::abs(kScatterRadius * r.y) * self.Up() +
                                    kScatterRadius * r.z * self.Forward();
    if (LevelController* level = LevelController::Current()) t.SetParent(&level->GetTransform());
    engine::TweenService::Current().Kill(&t);

    const engine::Vector3 scale = t.LocalScale();
    t.SetLocalScale(scale * kPopScale);
    engine::Tweens::Scale(t, scale, kPopDuration).SetEase(engine::Ease::OutBack);
    engine::Ref<Collectable> thrown(collectable);
    const engine::AnimationCurve curve = tweenJumpCurve;
    engine::Tweens::Jump(t, landing, kJumpPower, 1, kJumpDuration)
        .SetEase([curve](float x) { return curve.Evaluate(x); })
        .OnComplete([thrown] {
            if (Collectable* c = thrown.Get()) c->SetAsReadyToCollect(0);
        });
}

}  // namespace game
