#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Collider;
}

namespace game {

class Player;

// A walk-in-and-stop point: the player walks into its trigger volume and,
// once they stand still (or at once with isCanInteractWhileMoving), the point
// reacts a single time until the player leaves and walks in again. A player
// who is set down inside while standing still is not served.
class InteractablePoint : public engine::Behaviour {
public:
    // React while the player is still walking.
    bool isCanInteractWhileMoving = false;

    static void Reflect(engine::TypeBuilder& t) {
        t.Field("isCanInteractWhileMoving", &InteractablePoint::isCanInteractWhileMoving);
    }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The reaction; the base disarms the point with a medium haptic.
    // Overrides call the base first.
    virtual void OnPlayerInteracted(Player& player);

    // Armed: the player came in walking and has not been served yet.
    bool IsPlayerEnteredWhileMoving() const { return _isPlayerEnteredWhileMoving; }

protected:
    bool _isPlayerEnteredWhileMoving = false;
};

}  // namespace game
