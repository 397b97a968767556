#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AnimationCurve.h"
#include "engine/data/AnimationCurveCodec.h"
#include "engine/world/tween/TweenHandle.h"
#include "game/collectables/Collectable.h"
#include "game/inventory/ItemData.h"
#include "game/unlockable_areas/ItemRequirements.h"
#include "game/unlockable_areas/SpendArea.h"
#include "game/utility/WorldTextEffect.h"

namespace engine {
class Collider;
}

namespace game {

class InventoryManager;
class Player;

// The player's paying, on the player's object. While the player stands still
// in a spend area it walked into, it takes owed units out of the inventory one
// at a time. Each unit leaves the inventory and enters the area's record in one
// saved step (so a kill at any moment loses none), and then flies, as a pooled
// collectable, in an arc into the area: the flight is presentation only. The
// interval between units is spendSpanTime over
// spendSpeedMultiplierCurve(units paid since the player last moved).
//
// It keeps its own copy of what it still has to send, lowered as each unit
// leaves; the copy survives leaving and re-entering the same area. Flights
// cut short (this object switched off, the flight stopped) end at once and
// hand their objects back to the pool.
class PlayerSpendManager : public engine::Behaviour {
public:
    static constexpr const char* kOutOfProductInfoText = "Missing resources!";
    static constexpr float kOutOfProductInfoInterval = 2;  // seconds of game time
    static constexpr float kOutOfProductInfoHeight = 2;
    static constexpr float kLaunchHeight = 1;
    static constexpr float kJumpPower = 2;

    float spendTweenDuration = 0.5f;
    float spendSpanTime = 0.25f;
    // Speed of the interval countdown by units paid since the player moved;
    // a value that is not above 0 is read as 1 (with one warning).
    engine::AnimationCurve spendSpeedMultiplierCurve = engine::AnimationCurve::Constant(0, 1, 1);
    // The pooled "Missing resources!" hint.
    engine::Ref<WorldTextEffect> outOfProductInfoTextPrefab;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("spendTweenDuration", &PlayerSpendManager::spendTweenDuration)
            .Field("spendSpanTime", &PlayerSpendManager::spendSpanTime)
            .Field("spendSpeedMultiplierCurve", &PlayerSpendManager::spendSpeedMultiplierCurve)
            .Field("outOfProductInfoTextPrefab", &PlayerSpendManager::outOfProductInfoTextPrefab);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // --- What a player or a test can see of the paying ---------------
    int SpendRepeatCount() const { return _spendRepeatCount; }
    float SpendSpanTimeLeft() const { return _spendSpanTimeLeft; }
    float PassedTimeInSameSpendArea() const { return _passedTimeInSameSpendArea; }
    SpendArea* EnteredSpendArea() const { return _enteredSpendArea.Get(); }
    SpendArea* LastSpendArea() const { return _lastSpendArea.Get(); }
    const ItemRequirements& PendingRequirements() const { return _lastSpendAreaItemRequirements; }
    size_t FlyingCount() const { return _flights.size(); }
    float LastSpawnTimeOfOutOfProductInfo() const { return _lastSpawnTimeOfOutOfProductInfo; }

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Flight {
        int id = 0;
        engine::Ref<Collectable> collectable;
        engine::TweenHandle jump;
    };

    Player* GetPlayer();
    bool IsPlayerMoving();
    // The hero's weapons are out for a fight.
    bool IsInAttackMode();
    float SpeedMultiplier();
    void BeginPaying(SpendArea& area);
    bool PayOne(SpendArea& area);
    void Pay(SpendArea& area, InventoryManager& inventory, const ItemData& data);
    void Launch(const engine::Vector3& target, const ItemData& data);
    // isReturnedNow false hands the object back to its pool on a later frame,
    // for landings run from inside another tween's stop.
    void Land(int flightID, bool isReturnedNow);
    void ShowOutOfProductInfo(SpendArea& area);
    void OnSpendAreaCompleted(bool rightNow);
    void SubscribeTo(SpendArea* area);
    void LandAllFlights();

    engine::Ref<Player> _player;
    float _spendSpanTimeLeft = 0;
    int _spendRepeatCount = 0;
    engine::Ref<SpendArea> _enteredSpendArea;
    engine::Ref<SpendArea> _lastSpendArea;
    std::string _lastSpendAreaID;
    ItemRequirements _lastSpendAreaItemRequirements;
    float _passedTimeInSameSpendArea = 0;
    float _lastSpawnTimeOfOutOfProductInfo = 0;
    bool _outOfProductInfoSent = false;

    // The one area whose OnCompleted this payer listens to.
    engine::Ref<SpendArea> _subscribedArea;
    engine::SubscriptionId _completedSubscription = 0;
    std::weak_ptr<bool> _subscribedEventLifetime;

    std::vector<Flight> _flights;
    int _nextFlightID = 0;
    // Expires with this payer, so a flight's landing never calls into it after.
    std::shared_ptr<bool> _flightsLifetime = std::make_shared<bool>(true);
    bool _isCurveWarned = false;
    bool _isPlayerMissingReported = false;
};

}  // namespace game
