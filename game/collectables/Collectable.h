#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/physics/Collider.h"
#include "game/inventory/ItemData.h"
#include "game/utility/object_pooling/IPoolObject.h"

namespace game {

// An item lying in the world: a pooled object showing one item kind with a
// count. It is either waiting (colliders off, e.g. while it still flies out of
// a tree) or ready (colliders on, optionally spinning), and the player's
// collect trigger picks up only ready ones.
//
// All collectables of one kind share one pool, so a copy handed back to its
// pool takes its template's value again: whoever takes it next (and any drop
// multiplier) starts from the kind's base value.
class Collectable : public engine::Behaviour, public IPoolObject {
public:
    static constexpr float kSpinDegreesPerSecond = 150;
    static constexpr float kSpinResetDuration = 0.25f;
    static constexpr float kCollectedHapticInterval = 0.12f;

    // The visual part that spins while ready (optional).
    engine::Ref<engine::Transform> rotateGroupTransform;
    bool rotateIdle = true;
    // Shown only while ready, e.g. a glow (optional).
    engine::Ref<engine::GameObject> readyToCollectGroup;
    // How many items this collectable gives.
    int value = 1;
    ItemData* itemData = nullptr;
    // Enabled only while ready.
    std::vector<engine::Ref<engine::Collider>> colliders;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("rotateGroupTransform", &Collectable::rotateGroupTransform)
            .Field("rotateIdle", &Collectable::rotateIdle)
            .Field("readyToCollectGroup", &Collectable::readyToCollectGroup)
            .Field("value", &Collectable::value)
            .Field("itemData", &Collectable::itemData)
            .Field("colliders", &Collectable::colliders);
    }

    // The item kind's pool (ItemData::OwnerPoolIndex), -1 without a kind.
    int GetOwnerPoolIndex() const override;
    engine::GameObject& GetGameObject() const override { return Component::GetGameObject(); }
    // Unready, tweens stopped, rotation zero, scale one and the template's value.
    void OnReturnedToPool() override;
    virtual int Value() const { return value; }
    // Finishes a pick-up: a rate-limited haptic, then back to the pool at once.
    virtual void Collected();

    bool IsAvailableToCollect() const { return !_isCollected && _isReadyToCollect; }
    bool IsReadyToCollect() const { return _isReadyToCollect; }
    bool IsCollected() const { return _isCollected; }
    ItemData* GetItemData() const { return itemData; }
    // The spinning part's local rotation, once captured on the first ready.
    const std::optional<engine::Quaternion>& DefaultRotateGroupRotation() const {
        return _defaultRotateGroupRotation;
    }

    // Becomes ready (colliders on) after delay seconds; spinning and the
    // ready group start at once.
    void SetAsReadyToCollect(float delay);
    // Stops being ready at once, cancelling a pending ready and the spin.
    void SetAsUnreadyToCollect();
    void Editor_SetAsReadyToCollect() { SetAsReadyToCollect(0); }
    // value × multiplier, rounded to the nearest, halves to even.
    void ApplyMultiplierToValue(float multiplier);

    // What a pick-up must also settle in the store, run by the collector inside the
    // same save group as the inventory gain (loot an opened chest still owes leaves
    // the chest's record here). Dropped when the object goes back to its pool.
    void SetPickUpClaim(std::function<void()> claim) { _pickUpClaim = std::move(claim); }
    bool HasPickUpClaim() const { return static_cast<bool>(_pickUpClaim); }
    // Runs the claim once.
    void SettlePickUpClaim();

    // The value a copy of this kind starts with: its pool template's value, or
    // the value this object woke with when it has no template.
    int BaseValue() const;

protected:
    void Awake() override;

private:
    engine::Sequence BecomeReadyAfter(float delay);
    engine::Sequence Spin();
    void StartSpin();
    void StopRotateGroupTweens();

    bool _isReadyToCollect = false;
    bool _isCollected = false;
    std::optional<engine::Quaternion> _defaultRotateGroupRotation;
    int _awokenValue = 1;
    engine::SequenceHandle _readySequence;
    engine::SequenceHandle _spinSequence;
    std::function<void()> _pickUpClaim;
};

}  // namespace game
