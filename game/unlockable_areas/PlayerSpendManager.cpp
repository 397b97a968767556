/*
 * Pays items into a spend area one unit at a time while the player stands still in its trigger.
 * OnTriggerStay drives it: it settles which area is meant, waits out that area's delay and pays a
 * unit whenever the countdown run by Update has ended. A working copy of the requirements decides
 * what to offer next, while the area's own set stays the record of what is owed. The counts are
 * settled before the collectable takes off, so a flight can be cut short without changing them.
 */
#include "game/unlockable_areas/PlayerSpendManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/SaveGroup.h"
#include "engine/world/physics/Collider.h"
#include "engine/world/tween/TweenService.h"
#include "engine/world/tween/Tweens.h"
#include "game/inventory/InventoryManager.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/UIManager.h"
#include "game/player/Player.h"
#include "game/ui/UIOverlay.h"
#include "game/utility/object_pooling/ObjectPoolingManager.h"

namespace game {

ENGINE_REGISTER_TYPE(PlayerSpendManager)

namespace {

SpendArea* AreaOf(engine::Collider& collider) {
    SpendArea* area = collider.GetGameObject().GetComponent<SpendArea>();
    return area && area->IsActiveAndEnabled() ? area : nullptr;
}

AudioManager* Audio() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->audioManager.Get() : nullptr;
}

}  // namespace

void PlayerSpendManager::Start() {
    GetPlayer();
}

// Caches the player once found and otherwise searches again on each call, so a player that turns
// up later is still picked up; the error is logged once.
Player* PlayerSpendManager::GetPlayer() {
    if (_player) return _player.Get();
    Player* player = GetGameObject().GetComponent<Player>();
    if (!player) player = GetGameObject().GetComponentInParent<Player>();
    if (!player && !_isPlayerMissingReported) {
        _isPlayerMissingReported = true;
        engine::Log::Error("PlayerSpendManager on '" + GetGameObject().Name() +
                           "' finds no Player; it pays nothing");
    }
    _player = player;
    return player;
}

bool PlayerSpendManager::IsPlayerMoving() {
    Player* player = GetPlayer();
    return player && player->IsMoving();
}

bool PlayerSpendManager::IsInAttackMode() {
    Player* player = GetPlayer();
    return player && player->IsInAttackMode();
}

float PlayerSpendManager::SpeedMultiplier() {
    // The curve is read at the units paid since the player last moved or the area last changed.
    // The test below also turns away NaN and infinity, which would spoil the countdown.
    const float m = spendSpeedMultiplierCurve.Evaluate(static_cast<float>(_spendRepeatCount));
    if (m > 0 && std::isfinite(m)) return m;
    // A curve at 0 (or an empty one) would stop paying for good.
    if (!_isCurveWarned) {
        _isCurveWarned = true;
        engine::Log::Warning("PlayerSpendManager on '" + GetGameObject().Name() +
                             "': spendSpeedMultiplierCurve gives " + std::to_string(m) + " at " +
                             std::to_string(_spendRepeatCount) +
                             " units; 1 is used where it is not above 0");
    }
    return 1;
}

void PlayerSpendManager::Update() {
    if (!GetPlayer()) return;
    if (IsPlayerMoving()) {
        _spendRepeatCount = 0;
    } else if (_spendSpanTimeLeft > 0) {
        // The multiplier shortens the gap between units: a span of 0.3 s at multiplier 2 runs out
        // in 0.15 s. While the player moves the countdown stands still.
        _spendSpanTimeLeft -= SpeedMultiplier() * engine::Time::DeltaTime();
    }
}

void PlayerSpendManager::OnTriggerEnter(engine::Collider& other) {
    if (SpendArea* area = AreaOf(other)) area->OnPlayerEnter();
}

void PlayerSpendManager::OnTriggerExit(engine::Collider& other) {
    // Looked up without the active check, so an area disabled while the player stood in it can
    // still be told of the exit.
    SpendArea* area = other.GetGameObject().GetComponent<SpendArea>();
    if (!area) return;
    if (area->IsAlive()) area->OnPlayerExit();
    _outOfProductInfoSent = false;
}

void PlayerSpendManager::OnTriggerStay(engine::Collider& other) {
    SpendArea* area = AreaOf(other);
    if (!area || !GetPlayer()) return;
    const bool isMoving = IsPlayerMoving();
    // The area is chosen while the player moves, so of two overlapping areas the last one reported
    // during the movement is paid. An area that appears around a standing player is not paid until
    // the player moves inside it.
    if (isMoving) _enteredSpendArea = area;
    if (isMoving || _spendSpanTimeLeft > 0 || !_enteredSpendArea) return;
    if (area != _enteredSpendArea.Get()) return;
    if (IsInAttackMode() && !area->IsCanInteractWhileInAttackMode()) return;
    // Must stay above the first use of the area's set, which is read without a null check from
    // here on.
    if (!area->IsBound()) return;  // its owner has not given it a set yet

    // The same area can come back with another ID, and the working copy would then describe the
    // old set.
    if (area != _lastSpendArea.Get() || area->ID() != _lastSpendAreaID) BeginPaying(*area);

    _passedTimeInSameSpendArea += engine::Time::FixedDeltaTime();
    if (_passedTimeInSameSpendArea < area->SpendDelay()) return;

    // PayOne also fails when it has dropped its last pending entry. The hint is for units the
    // player lacks, so it is shown just while entries remain.
    if (PayOne(*area)) return;
    if (!_lastSpendAreaItemRequirements.IsEmpty()) ShowOutOfProductInfo(*area);
}

void PlayerSpendManager::BeginPaying(SpendArea& area) {
    // The delay starts over for another area. A new ID on the same area keeps the time already
    // waited.
    if (&area != _lastSpendArea.Get()) {
        _passedTimeInSameSpendArea = 0;
        SubscribeTo(&area);
    }
    _spendRepeatCount = 0;
    _lastSpendAreaItemRequirements.List.clear();
    // A copy, so that PayOne can drop entries it cannot pay without changing what the area owes.
    // The index is set to 0 because paying goes by DataID.
    for (const InventoryItem& entry : area.GetItemRequirements()->List)
        _lastSpendAreaItemRequirements.List.emplace_back(entry.DataID, 0, entry.Count);
    _lastSpendArea = &area;
    _lastSpendAreaID = area.ID();
    _outOfProductInfoSent = false;
}

void PlayerSpendManager::SubscribeTo(SpendArea* area) {
    if (_subscribedArea.Get() == area) return;
    // An expired lifetime means the event is gone and the old subscription with it, so there is
    // nothing left to unsubscribe from.
    if (!_subscribedEventLifetime.expired())
        if (SpendArea* previous = _subscribedArea.Get())
            previous->OnCompleted.Unsubscribe(_completedSubscription);
    _subscribedArea = area;
    _subscribedEventLifetime.reset();
    if (!area) return;
    _completedSubscription =
        area->OnCompleted.Subscribe([this](bool rightNow) { OnSpendAreaCompleted(rightNow); });
    _subscribedEventLifetime = area->OnCompleted.Lifetime();
}

bool PlayerSpendManager::PayOne(SpendArea& area) {
    InventoryManager* inventory = InventoryManager::Instance();
    if (!inventory) return false;
    std::vector<InventoryItem>& pending = _lastSpendAreaItemRequirements.List;
    // Finds the first entry that is both owed and held. An erase leaves i alone because the next
    // entry moves into its place, and an entry the player lacks is stepped over: with A and B
    // pending and no A held, B is paid.
    for (size_t i = 0; i < pending.size();) {
        InventoryItem& requirement = pending[i];
        if (area.GetItemRequirements()->OwedCount(requirement.DataID) <= 0) {
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));  // no longer owed
            continue;
        }
        if (!inventory->IsHaveEnoughItemCountByDataID(requirement.DataID, 1)) {
            ++i;
            continue;
        }
        const ItemData* data = inventory->GetItemDataByID(requirement.DataID);
        if (!data) {
            engine::Log::Error("SpendArea '" + area.GetGameObject().Name() + "' asks for \"" +
                               requirement.DataID +
                               "\", which has no item definition; it is not paid");
            pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (AudioManager* audio = Audio()) audio->PlaySpend();
        ++_spendRepeatCount;
        _spendSpanTimeLeft = spendSpanTime;
        // This may erase the entry and leave the requirement reference dangling, so Pay gets the
        // item data instead. It also runs before Pay, which can complete the area and change this
        // object's state.
        _lastSpendAreaItemRequirements.DecreaseTargetRequirementCount(requirement, 1);
        Pay(area, *inventory, *data);
        return true;
    }
    return false;
}

void PlayerSpendManager::Pay(SpendArea& area, InventoryManager& inventory, const ItemData& data) {
    // The flight is presentation only: the unit leaves the inventory and enters the
    // area's record in one saved step, so a kill while it flies loses nothing.
    const engine::Vector3 target = area.GetTransform().Position();
    // Completing the area in ItemSpent may destroy it. Its position is therefore read beforehand,
    // and this reference is checked before the area is touched again.
    engine::Ref<SpendArea> alive(&area);
    {
        engine::SaveGroup group;
        inventory.RemoveItemFromInventoryByData(data, 1);
        // A refused unit goes back inside the same save group, so the removal is not saved without
        // its return.
        if (area.ItemSpent(data, 1) < 1)
            inventory.AddItemToInventory(data, 1, true);  // owed no longer
    }
    Launch(target, data);
    // Covers a set that is empty although the completion handler has not run. When it has,
    // _lastSpendArea is already null and this is skipped.
    if (SpendArea* still = alive.Get(); still && still == _lastSpendArea.Get() &&
                                        still->GetItemRequirements() &&
                                        still->GetItemRequirements()->IsEmpty())
        OnSpendAreaCompleted(true);
}

void PlayerSpendManager::Launch(const engine::Vector3& target, const ItemData& data) {
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    auto* collectable =
        pools ? dynamic_cast<Collectable*>(pools->GetObjectFromPool(data.OwnerPoolIndex)) : nullptr;
    if (!collectable) {
        engine::Log::Error("PlayerSpendManager: no collectable pool for \"" + data.ID +
                           "\"; the unit is paid without a flight");
        return;
    }
    collectable->SetAsUnreadyToCollect();  // the player's collect trigger must not take it back
    engine::Transform& t = collectable->GetTransform();
    // A pooled object may still carry a tween from its last use, which would pull against the
    // jump.
    engine::TweenService::Current().Kill(&t);
    t.SetPosition(GetPlayer()->GetTransform().Position() + engine::Vector3(0, kLaunchHeight, 0));
    // Callbacks hold this id rather than a position in _flights, since positions shift as other
    // flights land.
    const int id = ++_nextFlightID;
    // The jump may outlive this manager, so the callbacks test this token before they touch it.
    const std::weak_ptr<bool> alive = _flightsLifetime;
    engine::TweenHandle jump = engine::Tweens::Jump(t, target, kJumpPower, 1, spendTweenDuration);
    // The object goes back to its pool when the jump ends, and also when it is stopped early.
    jump.OnComplete([this, id, alive] {
            if (!alive.expired()) Land(id, true);
        })
        .OnKill([this, id, alive] {
            if (!alive.expired()) Land(id, false);
        });
    _flights.push_back(Flight{id, collectable, jump});
}

void PlayerSpendManager::Land(int flightID, bool isReturnedNow) {
    const auto found = std::find_if(_flights.begin(), _flights.end(),
                                    [&](const Flight& f) { return f.id == flightID; });
    // A flight can be landed twice, by its callback and by LandAllFlights. The first call removes
    // the entry and the second stops here, so the object goes back to the pool once.
    if (found == _flights.end()) return;
    const Flight flight = *found;
    // Removed before the object is returned, so a callback set off by the return finds no flight.
    // The copy above is needed because erasing invalidates the iterator.
    _flights.erase(found);
    Collectable* c = flight.collectable.Get();
    ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
    if (!c || !pools) return;
    if (isReturnedNow) {
        pools->ReturnObjectToPool(c);
    } else {
        pools->ReturnObjectToPool(c, 0);
    }
}

void PlayerSpendManager::ShowOutOfProductInfo(SpendArea& area) {
    const float now = engine::Time::TimeSinceStart();
    if (now - _lastSpawnTimeOfOutOfProductInfo <= kOutOfProductInfoInterval) return;
    // Shown once per visit unless the area asks for repeats; leaving, changing area or completing
    // clears the flag. Repeats still keep to the interval above.
    if (_outOfProductInfoSent && !area.SendOutOfProductInfoRepeatedly()) return;
    const engine::Vector3 at =
        GetPlayer()->GetTransform().Position() + engine::Vector3(0, kOutOfProductInfoHeight, 0);
    if (WorldTextEffect* prefab = outOfProductInfoTextPrefab.Get()) {
        ObjectPoolingManager* pools = ObjectPoolingManager::Instance();
        auto* hint =
            pools ? dynamic_cast<WorldTextEffect*>(pools->GetObjectFromPool(*prefab)) : nullptr;
        if (hint) hint->Initialize(at, kOutOfProductInfoText);
    }
    if (area.GetItemRequirements()->FindFirstByDataID(InventoryManager::CurrencyDataID))
        if (UIManager* ui = UIManager::Instance())
            if (UIOverlay* overlay = ui->overlay.Get()) overlay->ShowCurrencyMissingInfo();
    if (AudioManager* audio = Audio()) audio->PlayError();
    // Stamped even when no text could be spawned, so the error sound keeps to the same limits.
    _lastSpawnTimeOfOutOfProductInfo = now;
    _outOfProductInfoSent = true;
}

void PlayerSpendManager::OnSpendAreaCompleted(bool) {
    _passedTimeInSameSpendArea = 0;
    // Forgetting the area makes the next OnTriggerStay call BeginPaying, which takes a fresh copy
    // of the set and starts the delay again.
    _lastSpendArea = nullptr;
    _outOfProductInfoSent = false;
}

void PlayerSpendManager::LandAllFlights() {
    // The ids are collected first because landing removes entries from _flights, which would break
    // a loop over it.
    std::vector<int> ids;
    for (const Flight& f : _flights) ids.push_back(f.id);
    for (int id : ids) {
        const auto found = std::find_if(_flights.begin(), _flights.end(),
                                        [&](const Flight& f) { return f.id == id; });
        if (found == _flights.end()) continue;
        // Stopping the jump lands the unit; a jump already gone lands it here.
        engine::TweenHandle jump = found->jump;
        // The kill callback normally lands the flight, and the call below then finds nothing to
        // do.
        if (jump.IsActive()) jump.Kill();
        Land(id, true);
    }
}

void PlayerSpendManager::OnDisable() {
    LandAllFlights();
}

void PlayerSpendManager::OnDestroy() {
    LandAllFlights();
    // The subscription captures this manager, so it must not outlive it.
    SubscribeTo(nullptr);
}

}  // namespace game
