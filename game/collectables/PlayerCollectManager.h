#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"
#include "game/collectables/Collectable.h"
#include "game/inventory/ItemData.h"

namespace engine {
class Collider;
}

namespace game {

// The trigger volume around the player that picks up ready collectables
// during play: each flies to the player, shrinks, and its value enters the
// inventory with the currency and experience gain multipliers applied.
//
// A flight that cannot go on because this object is switched off (a
// teleport, boarding a ship, entering an interior) is finished at once: the
// item is credited as on arrival and the object goes back to its pool.
class PlayerCollectManager : public engine::Behaviour {
public:
    static constexpr float kFlightSpeed = 5;      // of the flight's progress per second
    static constexpr float kArrivalDistance = 0.1f;
    static constexpr float kFirstEndHeight = 1;   // above the manager, for the first test
    static constexpr float kFollowHeight = 0.5f;  // above the manager while flying
    static constexpr float kArrivalScale = 0.5f;

    // Raised by player upgrades.
    float CurrencyGainMultiplier = 1;
    float ExpGainMultiplier = 1;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("CurrencyGainMultiplier", &PlayerCollectManager::CurrencyGainMultiplier)
            .Field("ExpGainMultiplier", &PlayerCollectManager::ExpGainMultiplier);
    }

    // Every physics step, for each collider inside the volume: a ready
    // collectable on it is collected. The step the contact begins counts too,
    // so an item becoming ready under the player goes on the next step.
    void OnTriggerEnter(engine::Collider& other) override { TryCollect(other); }
    void OnTriggerStay(engine::Collider& other) override { TryCollect(other); }

    // Flies the collectable to the player and takes it. It is made unready
    // first, so it cannot be taken twice.
    void Collect(Collectable& collectable);

    // What collecting value units of a kind adds: currency and experience
    // scaled by their multipliers and rounded to the nearest, halves to even.
    int GainFor(const ItemData& data, int value) const;

    // Collectables on their way to the player.
    size_t FlyingCount() const { return _flying.size(); }

protected:
    void OnDisable() override;

private:
    void TryCollect(engine::Collider& other);
    engine::Sequence Fly(engine::Ref<Collectable> collectable);
    // The arrival: credits the item during play, then returns the collectable.
    void Finish(Collectable* collectable);
    void Credit(Collectable& collectable);
    void Forget(const Collectable* collectable);

    std::vector<engine::Ref<Collectable>> _flying;
};

}  // namespace game
