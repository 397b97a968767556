/*
 * Turns a walk into a doorway, followed by a stop, into one call to the interior manager. Three
 * flags carry the visit: entered arms it, triggered blocks repeats, and placed refuses arming for
 * a player the manager has put here. Leaving the volume or disabling the entrance clears all
 * three.
 */
#include "game/interior/InteriorEntrance.h"

#include "engine/core/GameObject.h"
#include "engine/world/physics/Collider.h"
#include "game/interior/InteriorManager.h"
#include "game/interior/InteriorPlace.h"
#include "game/player/Player.h"

namespace game {

ENGINE_REGISTER_TYPE(InteriorEntrance)

void InteriorEntrance::Reflect(engine::TypeBuilder& t) {
    t.Field("targetInteriorPlace", &InteriorEntrance::targetInteriorPlace)
        .Field("targetOutsidePoint", &InteriorEntrance::targetOutsidePoint);
}

// Only the player's own collider counts (not its collect area or other triggers).
static Player* PlayerOf(engine::Collider& other) {
    return other.GetGameObject().GetComponent<Player>();
}

void InteriorEntrance::Triggered() {
    // With a null place the player goes outside, and the manager reads the outside point from the
    // entrance passed here.
    if (InteriorManager* manager = InteriorManager::Instance())
        manager->ShowTargetInterior(targetInteriorPlace.Get(), true, this);
}

void InteriorEntrance::OnTriggerEnter(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (player && player->IsMoving() && !_isPlayerPlaced) _isPlayerEntered = true;
}

void InteriorEntrance::OnTriggerStay(engine::Collider& other) {
    Player* player = PlayerOf(other);
    if (!player || !_isPlayerEntered || _isTriggered) return;
    if (player->IsMoving()) return;
    // Marked first: a switch at once turns this entrance off, which clears the mark.
    _isTriggered = true;
    OnTriggered.Raise();
    Triggered();
}

void InteriorEntrance::OnTriggerExit(engine::Collider& other) {
    if (!PlayerOf(other)) return;
    PlayerMovedAway();
}

void InteriorEntrance::PlayerMovedAway() {
    Disarm();
    _isPlayerPlaced = false;
}

// An entrance that is switched off may not hear the player leave, and a stale flag would then
// distort the next visit.
void InteriorEntrance::OnDisable() {
    Disarm();
    _isPlayerPlaced = false;
}

// Disarming also drops an entry already recorded, which would otherwise fire once the player
// stands still.
void InteriorEntrance::PlayerPlacedHere() {
    Disarm();
    _isPlayerPlaced = true;
}

void InteriorEntrance::Disarm() {
    _isPlayerEntered = false;
    _isTriggered = false;
}

}  // namespace game
