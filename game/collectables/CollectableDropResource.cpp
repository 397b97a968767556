/*
 * Turns a drop table into collectables in the world. Drop rolls once, picks a row and lets
 * ThrowOne take each piece from its pool, scale its value and send it on a jump that makes it
 * ready on landing. Place sets a piece with a given value straight on the ground, with no roll and
 * no flight. Both put the piece in the unready state before they set it up.
 */
#include "game/collectables/CollectableDropResource.h"

#include <algorithm>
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
    // One roll is held against each row in turn, so chances don't add up. With rows of 30 and 50,
    // rolls 0 to 29 take the first, 30 to 49 the second, and 50 to 99 none.
    for (size_t i = 0; i < drops.size(); ++i)
        if (drops[i].Possibility > static_cast<float>(roll)) return static_cast<int>(i);
    return -1;
}

std::optional<CollectableDropResource::CertainDrop> CollectableDropResource::CertainLoot() const {
    if (maxDropCount < 1 || collectableDrops.empty()) return std::nullopt;
    const CollectableDrop& first = collectableDrops.front();
    // A chance of 100 beats each roll from 0 to 99, and equal ends leave one possible count and
    // one multiplier.
    if (first.Possibility < 100 || !first.CollectableItemData ||
        first.CountRange.x != first.CountRange.y ||
        first.ValueMultiplierRange.x != first.ValueMultiplierRange.y)
        return std::nullopt;
    int value = 1;
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
        if (auto* prefab = dynamic_cast<Collectable*>(
                pools->GetPrefabObjectOfAPool(first.CollectableItemData->OwnerPoolIndex)))
            value = prefab->value;
    // Three pieces at multiplier 2 and a template value of 5 make 30 units; the multiplier given
    // to Drop is not part of it.
    return CertainDrop{first.CollectableItemData,
                       first.CountRange.x * first.ValueMultiplierRange.x * value};
}

// Order is priority for ChooseRow, so this changes the odds of the rows and which one CertainLoot
// looks at.
void CollectableDropResource::Shuffle() { collectableDrops = ListExtensions::Shuffle(collectableDrops); }

// The 1 added brings the upper end into the draw. Drop asks for a new count before each pass, so
// with a range of 1 to 3 and even draws it tries one piece in 3 of 9 cases, two in 4 and three in
// 2.
int CollectableDropResource::DrawCount(const CollectableDrop& drop) const {
    return engine::Random::Current().Range(drop.CountRange.x, drop.CountRange.y + 1);
}

std::vector<Collectable*> CollectableDropResource::Drop(float multiplier) {
    std::vector<Collectable*> thrown;
    if (droppedCount >= maxDropCount || collectableDrops.empty()) return thrown;
    engine::Random& random = engine::Random::Current();
    int row = ChooseRow(collectableDrops, random.Range(0, 100));
    if (row < 0) {
        if (!isNeedsToDropSomethingForSure) return thrown;
        row = random.Range(0, static_cast<int>(collectableDrops.size()));
    }
    // A copy: a thrown collectable's callbacks must not see the table change.
    const CollectableDrop drop = collectableDrops[static_cast<size_t>(row)];
    // The bound is drawn anew before every test.
    for (int i = 0; i < DrawCount(drop); ++i)
        if (Collectable* c = ThrowOne(drop, multiplier)) thrown.push_back(c);
    // A lost roll that returned above uses up no drop, while a chosen row counts even if none of
    // its pieces could be taken.
    ++droppedCount;
    return thrown;
}

Collectable* CollectableDropResource::TakeFromPool(const ItemData& data) {
    const std::string owner = "CollectableDropResource on '" + GetGameObject().Name() + "'";
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!pools) {
        engine::Log::Error(owner + ": no object pooling manager to take a " + data.ID + " from");
        return nullptr;
    }
    auto* collectable = dynamic_cast<Collectable*>(pools->GetObjectFromPool(data.OwnerPoolIndex));
    if (!collectable)
        engine::Log::Error(owner + ": the pool of " + data.ID + " holds no collectable");
    return collectable;
}

Collectable* CollectableDropResource::Place(ItemData& data, int value, int n, int count) {
    Collectable* collectable = TakeFromPool(data);
    if (!collectable) return nullptr;
    collectable->SetAsUnreadyToCollect();
    collectable->value = value;
    const engine::Transform& self = GetTransform();
    engine::Transform& t = collectable->GetTransform();
    engine::TweenService::Current().Kill(&t);
    // No random draw: a relaunch must not shift the seeded sequence of what follows.
    const float angle = 6.2831853f * static_cast<float>(n) / static_cast<float>(std::max(count, 1));
    // With a count of 4, n = 1 gives a quarter turn, so the piece lies 0.9 units along Forward.
    // dropOffset.y is left out, which keeps the ring at the object's own height.
    const float radius = kScatterRadius * 0.6f;
    t.SetPosition(self.Position() + dropOffset.x * self.Right() + dropOffset.z * self.Forward() +
                  radius * std::cos(angle) * self.Right() +
                  radius * std::sin(angle) * self.Forward());
    if (LevelController* level = LevelController::Current()) t.SetParent(&level->GetTransform());
    collectable->SetAsReadyToCollect(0);
    return collectable;
}

Collectable* CollectableDropResource::ThrowOne(const CollectableDrop& drop, float multiplier) {
    const std::string owner = "CollectableDropResource on '" + GetGameObject().Name() + "'";
    if (!drop.CollectableItemData) {
        engine::Log::Error(owner + ": a drop row has no CollectableItemData");
        return nullptr;
    }
    if (!ObjectPoolingManager::Instance()) {
        engine::Log::Error(owner + ": no object pooling manager to take a " + drop.CollectableItemData->ID + " from");
        return nullptr;
    }
    engine::Random& random = engine::Random::Current();
    const engine::Vector3 r = random.OnUnitSphere();
    Collectable* collectable = TakeFromPool(*drop.CollectableItemData);
    if (!collectable) return nullptr;
    collectable->SetAsUnreadyToCollect();
    const IntVector2& range = drop.ValueMultiplierRange;
    // The upper end is left out, so 1 to 3 gives 1 or 2, and equal ends skip the draw. A 2 with a
    // multiplier of 1.5 turns a value of 5 into 15.
    const int k = range.x == range.y ? range.x : random.Range(range.x, range.y);
    collectable->ApplyMultiplierToValue(static_cast<float>(k) * multiplier);

    // The landing point is built on the object's own axes: a direction of (0.6, -0.8, 0) lands 0.9
    // to the right and 1.2 up, before dropOffset is added.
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
    // Old tweens go before the scale is read and the new ones start, so they can't work against
    // each other.
    engine::TweenService::Current().Kill(&t);

    const engine::Vector3 scale = t.LocalScale();
    t.SetLocalScale(scale * kPopScale);
    engine::Tweens::Scale(t, scale, kPopDuration).SetEase(engine::Ease::OutBack);
    engine::Ref<Collectable> thrown(collectable);
    // Copied into the easing function, so the jump doesn't depend on this component staying alive.
    const engine::AnimationCurve curve = tweenJumpCurve;
    engine::Tweens::Jump(t, landing, kJumpPower, 1, kJumpDuration)
        .SetEase([curve](float x) { return curve.Evaluate(x); })
        .OnComplete([thrown] {
            if (Collectable* c = thrown.Get()) c->SetAsReadyToCollect(0);
        });
    return collectable;
}

}  // namespace game
