/*
 * Swaps the player between walking and sailing at a mooring. The trigger callbacks arm the dock
 * and fill its bar, a full bar calls Interacted, and _assignedShip decides there which way the
 * swap goes: set means boarding, empty means landing. The same field decides whom
 * RelevantCharacterOf accepts, so a swap also changes who the dock answers to next. Both callers
 * of Interacted here reset the bar afterwards, which leaves the dock unarmed until a fresh
 * arrival.
 */
#include "game/ship/ShipDock.h"

#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"
#include "engine/core/Time.h"
#include "engine/world/physics/Collider.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/ship/PlayerShipController.h"
#include "game/ship/Ship.h"

namespace game {

ENGINE_REGISTER_TYPE(ShipDock)

namespace {

Player* ThePlayer() {
    GameManager* gm = GameManager::Instance();
    return gm ? gm->Player.Get() : nullptr;
}

// Waits for the end of the first frame, when every ship and the player have
// started, before putting the player aboard.
engine::Sequence GivePlayerShipAtEndOfFrame(ShipDock& dock) {
    co_await engine::EndOfFrame{};
    // Boards only if a ship is moored by now; with none, the player is not a Ship and Interacted
    // moves no one.
    if (Player* player = ThePlayer()) dock.Interacted(player);
    dock.ResetInteractBar();
}

}  // namespace

void ShipDock::Reflect(engine::TypeBuilder& t) {
    t.Field("playerPoint", &ShipDock::playerPoint)
        .Field("shipPoint", &ShipDock::shipPoint)
        .Field("interactFillBarImage", &ShipDock::interactFillBarImage)
        .Field("interactFillSpeed", &ShipDock::interactFillSpeed)
        .Field("defaultShip", &ShipDock::defaultShip)
        .Field("givePlayerShipAtStart", &ShipDock::givePlayerShipAtStart);
}

void ShipDock::Start() {
    ResetInteractBar();
    // Moored before the sequence starts, because boarding at the end of the frame needs
    // _assignedShip to be set.
    if (Ship* ship = defaultShip.Get()) AssignAShip(ship);
    if (givePlayerShipAtStart) StartSequence(GivePlayerShipAtEndOfFrame(*this));
}

void ShipDock::AssignAShip(Ship* ship) {
    if (!ship) return;
    _assignedShip = ship;
    // Comes while the agent is still enabled, since Deactivate halts only an enabled one. It also
    // turns the camera back to the player.
    if (PlayerShipController* controller = ship->ShipController()) controller->Deactivate();
    // Off, moved and on again: the agent joins the water mesh at the mooring.
    engine::NavMeshAgent* navAgent = ship->Agent();
    if (navAgent) navAgent->SetEnabled(false);
    if (engine::Transform* point = shipPoint.Get()) {
        ship->GetTransform().SetPosition(point->Position());
        ship->GetTransform().SetRotation(point->Rotation());
    }
    if (navAgent) navAgent->SetEnabled(true);
}

void ShipDock::UnassignCurrentShip(bool activateController) {
    Ship* ship = _assignedShip.Get();
    if (!ship) return;
    if (activateController)
        if (PlayerShipController* controller = ship->ShipController()) controller->Activate();
    _assignedShip = nullptr;
}

void ShipDock::Interacted(Damageable* interactedOne) {
    if (!interactedOne) return;
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayInteract();
    Player* player = ThePlayer();
    if (_assignedShip) {
        // While a ship is moored only the player may act, so a second ship cannot take its place
        // this way.
        if (interactedOne != player) return;
        // This turns the ship's controller on and the next call sets IsInShip; Ship::IsPlayersShip
        // needs both before another dock will accept the ship.
        UnassignCurrentShip(true);
        SetPlayerPosition(false);
        return;
    }
    // Only the ship the player sails lands the player; any other is ignored.
    auto* ship = dynamic_cast<Ship*>(interactedOne);
    if (!ship || !ship->IsPlayersShip()) return;
    // The IsPlayersShip check has to come before this call: mooring switches the controller off,
    // and the answer turns false.
    AssignAShip(ship);
    SetPlayerPosition(true);
}

void ShipDock::SetPlayerPosition(bool activatePlayer) {
    Player* player = ThePlayer();
    if (!player) return;
    player->SetIsCanMove(activatePlayer);
    player->IsInShip = !activatePlayer;
    if (activatePlayer)
        player->ShowDisplay();
    else
        player->HideDisplay();
    engine::GameObject& object = player->GetGameObject();
    engine::Transform* point = playerPoint.Get();
    if (activatePlayer) {
        object.SetActive(true);
        player->SetPositionAndRotation(point);
        return;
    }
    // Switching the hero off finishes its collect and spend flights at once,
    // so nothing flying to or from it is lost while it is aboard.
    object.SetActive(false);
    // The hidden hero waits at this dock's playerPoint and does not travel with the ship; landing
    // at another dock moves it to that dock's point.
    if (point) {
        player->GetTransform().SetPosition(point->Position());
        player->GetTransform().SetRotation(point->Rotation());
    }
}

Character* ShipDock::RelevantCharacterOf(engine::Collider& other) const {
    engine::GameObject& object = other.GetGameObject();
    if (_assignedShip) {
        Player* player = object.GetComponent<Player>();
        return player == ThePlayer() ? player : nullptr;
    }
    Ship* ship = object.GetComponent<Ship>();
    return ship && ship->IsPlayersShip() ? ship : nullptr;
}

void ShipDock::OnTriggerEnter(engine::Collider& other) {
    Character* character = RelevantCharacterOf(other);
    if (character && character->IsMoving()) _isReadyToInteract = true;
}

void ShipDock::OnTriggerStay(engine::Collider& other) {
    Character* character = RelevantCharacterOf(other);
    if (!character) return;
    // Moving inside the volume neither fills nor empties the bar.
    if (character->IsMoving()) return;
    if (_isReadyToInteract) FillingInteractBar(character);
}

void ShipDock::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    // Tests for the component rather than asking RelevantCharacterOf, whose answer changes as soon
    // as a ship is moored or released.
    if (object.GetComponent<Player>() || object.GetComponent<Ship>()) ResetInteractBar();
}

void ShipDock::FillingInteractBar(Damageable* interactingOne) {
    if (!interactingOne || !_isReadyToInteract) return;
    SetFill(_fillAmount + interactFillSpeed * engine::Time::DeltaTime());
    // The small margin absorbs rounding in the summed steps. At speed 1 and 0.02 s a call, the bar
    // is full after about 50 calls.
    if (_fillAmount < 1.0f - 1e-4f) return;
    Interacted(interactingOne);
    // Disarms the dock while the character may still be inside, so the next OnTriggerStay does not
    // start filling for the way back.
    ResetInteractBar();
}

void ShipDock::ResetInteractBar() {
    _isReadyToInteract = false;
    SetFill(0);
}

void ShipDock::SetFill(float amount) {
    // Held to 0..1, so a last step from 0.99 to 1.01 stores 1. The amount is kept here even when
    // no bar image is set.
    _fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount);
    if (engine::Image* bar = interactFillBarImage.Get()) bar->fillAmount = _fillAmount;
}

}  // namespace game
