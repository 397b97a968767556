#pragma once
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/AnimationCurveCodec.h"
#include "game/inventory/ItemData.h"

namespace game {

class Collectable;

// A pair of whole numbers, written {"x": .., "y": ..} in content.
struct IntVector2 {
    int x = 1;
    int y = 1;

    static void Reflect(engine::TypeBuilder& t) { t.Field("x", &IntVector2::x).Field("y", &IntVector2::y); }
    bool operator==(const IntVector2&) const = default;
};

// One row of a drop table.
struct CollectableDrop {
    // Chance in percent.
    float Possibility = 100;
    // How many collectables to throw, both ends included.
    IntVector2 CountRange;
    // Multiplier of each collectable's value; the upper end is excluded
    // unless both ends are equal.
    IntVector2 ValueMultiplierRange;
    ItemData* CollectableItemData = nullptr;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("Possibility", &CollectableDrop::Possibility)
            .Field("CountRange", &CollectableDrop::CountRange)
            .Field("ValueMultiplierRange", &CollectableDrop::ValueMultiplierRange)
            .Field("CollectableItemData", &CollectableDrop::CollectableItemData);
    }
};

// Throws randomly chosen collectables out of a chest or a dead enemy: each
// pops out of its pool above the object, jumps to a landing point around it
// and becomes ready when it lands.
class CollectableDropResource : public engine::Behaviour {
public:
    static constexpr float kSpawnHeight = 1;
    static constexpr float kScatterRadius = 1.5f;
    static constexpr float kPopScale = 0.3f;
    static constexpr float kPopDuration = 0.3f;
    static constexpr float kJumpPower = 2;
    static constexpr float kJumpDuration = 0.6f;

    // How many times this object may drop; droppedCount restarts at 0 whenever
    // the object is enabled.
    int maxDropCount = 1;
    int droppedCount = 0;
    // In priority order.
    std::vector<CollectableDrop> collectableDrops;
    engine::AnimationCurve tweenJumpCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    // Landing offset in the object's own axes.
    engine::Vector3 dropOffset{0, 0, 0};
    // When no row wins the roll, throw a random row instead of nothing.
    bool isNeedsToDropSomethingForSure = false;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("maxDropCount", &CollectableDropResource::maxDropCount)
            .Field("droppedCount", &CollectableDropResource::droppedCount)
            .Field("collectableDrops", &CollectableDropResource::collectableDrops)
            .Field("tweenJumpCurve", &CollectableDropResource::tweenJumpCurve)
            .Field("dropOffset", &CollectableDropResource::dropOffset)
            .Field("isNeedsToDropSomethingForSure", &CollectableDropResource::isNeedsToDropSomethingForSure);
    }

    // Throws collectables from the table; the thrown value is each item's base
    // value × a drawn multiplier × multiplier. Returns the collectables thrown.
    std::vector<Collectable*> Drop(float multiplier);
    // Lays one collectable of the kind with that value on the ground around
    // the object, ready at once: loot restored after a relaunch. The n-th of
    // count pieces takes the n-th place of a ring. Null without a pool.
    Collectable* Place(ItemData& data, int value, int n, int count);
    void SetCollectableDrops(const std::vector<CollectableDrop>& drops) { collectableDrops = drops; }
    void Shuffle();

    // What one drop throws when the table leaves nothing to chance (a first
    // row that always wins, with one count and one multiplier): the kind and
    // the units in all. Nothing when the drop is drawn.
    struct CertainDrop {
        ItemData* data = nullptr;
        int units = 0;
    };
    std::optional<CertainDrop> CertainLoot() const;

    // The first row whose Possibility exceeds roll (0..99), or -1.
    static int ChooseRow(const std::vector<CollectableDrop>& drops, int roll);

protected:
    void OnEnable() override { droppedCount = 0; }

private:
    Collectable* ThrowOne(const CollectableDrop& drop, float multiplier);
    Collectable* TakeFromPool(const ItemData& data);
    int DrawCount(const CollectableDrop& drop) const;
};

}  // namespace game
