#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Collider;
}  // namespace engine

namespace game {

class InteriorPlace;

// A doorway with a trigger volume. A player who walks in arms it; once the
// armed player stands still the entrance switches to its interior (or, with
// none, to the outside). It fires once per visit: the player has to leave its
// volume before it can fire again, so a player put down on an entrance by the
// switch does not bounce straight back.
class InteriorEntrance : public engine::Behaviour {
public:
    // The interior this leads into; none means it leads outside.
    engine::Ref<InteriorPlace> targetInteriorPlace;
    // For exits: where the player comes out (position and facing).
    engine::Ref<engine::Transform> targetOutsidePoint;

    // Raised when a visit fires, before the switch (which may turn this
    // entrance off and clear IsTriggered at once).
    engine::Event<> OnTriggered;

    static void Reflect(engine::TypeBuilder& t);

    // Run once per visit, when the armed player stands still (the visit is
    // already marked triggered): switches through the interior manager.
    virtual void Triggered();

    // Told by the interior manager after it put the player down here: the
    // player does not arm this entrance until they have left its volume.
    void PlayerPlacedHere();
    // The player was moved off this entrance without walking (a quest put
    // them elsewhere in the same frame): the next walk onto it counts.
    void PlayerMovedAway();

    bool IsTriggered() const { return _isTriggered; }
    bool IsPlayerEntered() const { return _isPlayerEntered; }
    engine::Transform* TargetOutsidePoint() const { return targetOutsidePoint.Get(); }

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnDisable() override;

private:
    void Disarm();

    bool _isPlayerEntered = false;
    bool _isTriggered = false;
    bool _isPlayerPlaced = false;
};

}  // namespace game
