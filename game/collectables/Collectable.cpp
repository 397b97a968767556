/*
 * Takes a pooled item from waiting to ready to collected and back to its pool. SetAsReadyToCollect
 * starts a delay that ends with the colliders on, and beside it a short turn to zero rotation that
 * leads into the idle spin. Collected marks the item and hands it to its pool; OnReturnedToPool
 * puts state, pose and value back for the next taker. The ready and collected flags decide
 * together whether the item can be picked up.
 */
#include "game/collectables/Collectable.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/managers/HapticManager.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(Collectable)

namespace {
// Whole number nearest to value, halves to the even neighbour.
int RoundHalfToEven(double value) { return static_cast<int>(std::nearbyint(value)); }
}  // namespace

// Kept because value changes later; BaseValue falls back on it for an object without a template,
// and for the template itself.
void Collectable::Awake() { _awokenValue = value; }

int Collectable::GetOwnerPoolIndex() const { return itemData ? itemData->OwnerPoolIndex : -1; }

int Collectable::BaseValue() const {
    if (ObjectPoolingManager* pools = ObjectPoolingManager::Instance())
        if (auto* prefab = dynamic_cast<Collectable*>(pools->GetPrefabObjectOfAPool(GetOwnerPoolIndex()));
            prefab && prefab != this)
            return prefab->value;
    return _awokenValue;
}

void Collectable::SetAsReadyToCollect(float delay) {
    engine::Transform* spinning = rotateGroupTransform.Get();
    // Captured once, before the tween and the spin turn the part, so SetAsUnreadyToCollect can put
    // back the rotation it had.
    if (spinning && !_defaultRotateGroupRotation) _defaultRotateGroupRotation = spinning->LocalRotation();
    if (!IsActiveAndEnabled()) {
        engine::Log::Warning("Collectable '" + GetGameObject().Name() + "' can't become ready while inactive");
        return;
    }
    StopSequence(_readySequence);
    _readySequence = StartSequence(BecomeReadyAfter(delay));
    if (rotateIdle && spinning) {
        StopRotateGroupTweens();
        engine::Ref<Collectable> self(this);
        engine::Tweens::LocalRotateQuaternion(*spinning, engine::IdentityRotation(), kSpinResetDuration)
            .OnComplete([self] {
                if (Collectable* c = self.Get()) c->StartSpin();
            });
    }
    if (engine::GameObject* group = readyToCollectGroup.Get()) group->SetActive(true);
}

engine::Sequence Collectable::BecomeReadyAfter(float delay) {
    if (delay > 0) co_await engine::WaitSeconds{delay};
    _isReadyToCollect = true;
    for (auto& collider : colliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(true);
}

void Collectable::StartSpin() {
    // Called at the end of the reset tween, by which time the item may have been collected or
    // switched off.
    if (_isCollected || !IsActiveAndEnabled()) return;
    StopSequence(_spinSequence);
    _spinSequence = StartSequence(Spin());
}

engine::Sequence Collectable::Spin() {
    // One step per frame, after the frame has been drawn.
    while (!_isCollected) {
        co_await engine::EndOfFrame{};
        if (_isCollected) break;
        if (engine::Transform* spinning = rotateGroupTransform.Get())
            spinning->Rotate(engine::Vector3(0, kSpinDegreesPerSecond * engine::Time::DeltaTime(), 0));
    }
}

void Collectable::StopRotateGroupTweens() {
    if (engine::Transform* spinning = rotateGroupTransform.Get()) engine::TweenService::Current().Kill(spinning);
}

void Collectable::SetAsUnreadyToCollect() {
    _isReadyToCollect = false;
    _isCollected = false;
    if (engine::GameObject* group = readyToCollectGroup.Get()) group->SetActive(false);
    for (auto& collider : colliders)
        if (engine::Collider* c = collider.Get()) c->SetEnabled(false);
    if (engine::Transform* spinning = rotateGroupTransform.Get()) {
        StopRotateGroupTweens();
        if (_defaultRotateGroupRotation) spinning->SetLocalRotation(*_defaultRotateGroupRotation);
    }
    StopAllSequences();
}

void Collectable::SettlePickUpClaim() {
    std::function<void()> claim;
    // Emptied before the call, so a claim that leads back here, or a second call, finds nothing to
    // run.
    claim.swap(_pickUpClaim);
    if (claim) claim();
}

void Collectable::OnReturnedToPool() {
    _pickUpClaim = nullptr;
    SetAsUnreadyToCollect();
    engine::Transform& transform = GetTransform();
    // A pop tween still running would overwrite the scale that is reset below.
    engine::TweenService::Current().Kill(&transform);
    transform.SetEulerAngles(engine::Vector3(0, 0, 0));
    transform.SetLocalScale(engine::Vector3(1, 1, 1));
    // Undoes a drop multiplier: a base of 5 thrown as 15 would otherwise be tripled again to 45 on
    // its next use.
    value = BaseValue();
}

void Collectable::ApplyMultiplierToValue(float multiplier) {
    // The product is taken in double and rounded once: 5 × 0.5 is 2.5 and becomes 2, while 7 × 0.5
    // is 3.5 and becomes 4.
    value = RoundHalfToEven(static_cast<double>(value) * static_cast<double>(multiplier));
}

void Collectable::Collected() {
    HapticManager::GenerateHapticWithInterval(PresetType::MediumImpact, kCollectedHapticInterval);
    // Set before the hand-back, because the reset in OnReturnedToPool clears it again for the next
    // use.
    _isCollected = true;
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (pools && pools->GetPrefabObjectOfAPool(GetOwnerPoolIndex())) {
        pools->ReturnObjectToPool(this);
        return;
    }
    // While everything is being taken down the pools may already be gone.
    if (engine::Runtime::Current().IsDestroying()) return;
    // Without its pool the object would stay in the world, shrunk and unready.
    engine::Log::Error("Collectable '" + GetGameObject().Name() + "' has no pool to go back to (pool index " +
                       std::to_string(GetOwnerPoolIndex()) + "); hidden instead");
    GetGameObject().SetActive(false);
}

}  // namespace game
