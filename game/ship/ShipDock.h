#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/ui/Image.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace game {

class Character;
class Damageable;
class Player;
class Ship;

// A mooring point on a shore, with a trigger volume. While a ship is moored
// the player boards it by walking in and standing still until the fill bar is
// full; the hero is then hidden and the joystick steers the ship. While none
// is, the player's ship lands the player by sailing in and stopping: it is
// moored at shipPoint and the hero stands again at playerPoint. A dock is
// armed only by its character arriving while moving, so one placed inside
// the volume (just landed, just loaded) does not interact again at once.
class ShipDock : public engine::Behaviour {
public:
    // Where the player stands after landing.
    engine::Ref<engine::Transform> playerPoint;
    // Where a moored ship lies.
    engine::Ref<engine::Transform> shipPoint;
    // Boarding and landing progress, 0..1.
    engine::Ref<engine::Image> interactFillBarImage;
    // Fill per second.
    float interactFillSpeed = 1;
    // Moored here on the first frame.
    engine::Ref<Ship> defaultShip;
    // The player starts the level aboard the ship moored here.
    bool givePlayerShipAtStart = false;

    static void Reflect(engine::TypeBuilder& t);

    // Moors the ship here: its controller off, the ship at shipPoint.
    void AssignAShip(Ship* ship);
    // Lets the moored ship go, its controller on when asked.
    void UnassignCurrentShip(bool activateController);
    // A full bar: the player boards the moored ship, or the player's ship
    // moors and the player lands.
    void Interacted(Damageable* interactedOne);
    // Lands (activatePlayer) or hides the player aboard (not activatePlayer).
    void SetPlayerPosition(bool activatePlayer);
    // One frame of filling for the character standing still in the volume.
    void FillingInteractBar(Damageable* interactingOne);
    // Disarms the dock and empties the bar.
    void ResetInteractBar();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    Ship* AssignedShip() const { return _assignedShip.Get(); }
    bool IsReadyToInteract() const { return _isReadyToInteract; }
    float FillAmount() const { return _fillAmount; }

protected:
    void Start() override;

private:
    // The character the dock answers to now: the player while a ship is
    // moored, the player's own ship while none is; null for any other.
    Character* RelevantCharacterOf(engine::Collider& other) const;
    void SetFill(float amount);

    engine::Ref<Ship> _assignedShip;
    bool _isReadyToInteract = false;
    float _fillAmount = 0;
};

}  // namespace game
