/*
 * Ties the player's parts together and turns hits, death and revival into calls on them.
 * ManualStart finds the parts and stores them in references, which the other methods test before
 * use, so a missing part only drops its own effect. Died and Revive both go through SetIsCanMove,
 * which freezes or frees the character and its movement together. Interaction, ship and hidden
 * state are separate flags: the first two make the player no target, and the ship also keeps a
 * hidden body hidden.
 */
#include "game/player/Player.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/world/animation/Animator.h"
#include "game/collectables/PlayerCollectManager.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/equipment/PlayerEquipmentManager.h"
#include "game/harvesting/PlayerHarvestManager.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/managers/AudioManager.h"
#include "game/managers/CameraManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/HapticManager.h"
#include "game/managers/UIManager.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/PlayerCollision.h"
#include "game/player/PlayerMovement.h"
#include "game/player/WeaponsAttackManager.h"
#include "game/player_upgrades/PlayerUpgradesManager.h"
#include "game/utility/WorldTextEffect.h"

namespace game {

ENGINE_REGISTER_TYPE(Player)

void Player::Reflect(engine::TypeBuilder& t) {
    // Registers the base's fields first; the chain below adds only the player's own.
    Character::Reflect(t);
    t.Field("cameraFollowPoint", &Player::cameraFollowPoint)
        .Field("InteractSpeed", &Player::InteractSpeed)
        .Field("displayRenderers", &Player::displayRenderers)
        .Field("gotDamageDamageNumber", &Player::gotDamageDamageNumber)
        .Field("playerEquipmentManager", &Player::playerEquipmentManager);
}

// Initialize on the collision, movement and animator parts stores this player in the part and
// returns the part itself, so one line links both directions.
void Player::ManualStart() {
    // The damageable's wake step has run; the player has no first-frame step of its own base.
    if (auto* collision = GetComponent<PlayerCollision>())
        playerCollision = collision->Initialize(this);
    if (auto* movement = GetComponent<PlayerMovement>())
        playerMovement = movement->Initialize(this);
    if (auto* animator = GetGameObject().GetComponentInChildren<PlayerAnimator>(true))
        playerAnimator = animator->Initialize(this);
    playerHarvestManager = GetGameObject().GetComponentInChildren<PlayerHarvestManager>(true);
    weaponsAttackManager = WeaponsAttackManager::FindOn(*this);
    playerCollectManager = GetGameObject().GetComponentInChildren<PlayerCollectManager>(true);
    playerHexDetector = GetGameObject().GetComponentInChildren<PlayerHexDetector>(true);
    // Replaces a reference set through reflection; that one stays only when the search finds
    // nothing.
    if (auto* equipment = GetGameObject().GetComponentInChildren<PlayerEquipmentManager>(true))
        playerEquipmentManager = equipment->Initialize();
    // Logged but not fatal: without movement IsMoving stays false and SetIsCanMove changes only
    // the base state.
    if (!playerMovement)
        engine::Log::Error("Player '" + GetGameObject().Name() + "' has no PlayerMovement");
    if (GameManager* gm = GameManager::Instance())
        if (CameraManager* cm = gm->cameraManager.Get())
            cm->SetPlayerTarget(cameraFollowPoint ? cameraFollowPoint.Get() : &GetTransform());
    // Last, so the bonuses it applies find the parts wired above.
    if (PlayerUpgradesManager* upgrades = PlayerUpgradesManager::FindOn(*this))
        playerUpgradesManager = upgrades->Initialize(this);
}

// One failing condition is enough: a dead, frozen, interacting or shipborne player is no target.
bool Player::IsTargetable() const {
    return IsAlive() && IsCanMove() && !_isInInteraction && !IsInShip;
}

bool Player::IsMoving() const {
    return playerMovement && playerMovement->IsMoving();
}

// The feedback follows every call, whatever the base makes of the hit, and the number shows the
// damage passed in, not the health lost.
void Player::GetHit(float damage, engine::Transform* damageResourcePoint) {
    Character::GetHit(damage, damageResourcePoint);
    SpawnDamageNumber(damage);
    if (UIManager* ui = UIManager::Instance())
        if (UIGamePlay* play = ui->gamePlay.Get()) play->ShowDamageEffect();
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayPlayerGotDamage();
    HapticManager::GenerateHaptic(PresetType::HeavyImpact);
}

// Rounds to the nearest whole number, halves away from zero: 12.5 shows as 13, 0.4 as 0.
void Player::SpawnDamageNumber(float damage) {
    if (const WorldTextEffect* number = gotDamageDamageNumber.Get())
        WorldTextEffect::Spawn(*number, GetTransform().Position() + engine::Vector3(0, 1, 0),
                               std::to_string(static_cast<long long>(std::lround(damage))));
}

// Until ManualStart has stored the reference, each call searches again and keeps nothing.
WeaponsAttackManager* Player::GetWeaponsAttackManager() const {
    if (WeaponsAttackManager* manager = weaponsAttackManager.Get()) return manager;
    return WeaponsAttackManager::FindOn(*this);
}

bool Player::IsInAttackMode() const {
    const WeaponsAttackManager* manager = GetWeaponsAttackManager();
    return manager && manager->IsInAttackMode();
}

// Weapon, animation and movement are settled before the outcome is decided, so both endings find
// the player already frozen. LevelFinish(false) is reached only when no wave manager exists to
// take the death over.
void Player::Died() {
    Character::Died();
    if (WeaponsAttackManager* manager = GetWeaponsAttackManager()) manager->SwitchToDefaultMode();
    if (playerAnimator)
        if (engine::Animator* animator = playerAnimator->GetAnimator())
            animator->SetBool("IsDead", true);
    SetIsCanMove(false);
    if (HandDeathToWaves()) return;
    if (GameManager* gm = GameManager::Instance()) gm->LevelFinish(false);
}

bool Player::HandDeathToWaves() {
    EnemyWavesManager* waves = EnemyWavesManager::Instance();
    if (!waves) return false;
    waves->OnPlayerDied();
    return true;
}

// Undoes the animator flag and the freeze set by Died; the weapon mode that Died reset is not
// touched here.
void Player::Revive() {
    Character::Revive();
    if (playerAnimator)
        if (engine::Animator* animator = playerAnimator->GetAnimator())
            animator->SetBool("IsDead", false);
    SetIsCanMove(true);
}

// Movement keeps its own copy of the flag and tests it in its Update, so both must change
// together. Calling only the base would leave the stick steering a frozen player.
void Player::SetIsCanMove(bool isCanMove) {
    Character::SetIsCanMove(isCanMove);
    if (playerMovement) playerMovement->SetIsCanMove(isCanMove);
}

// The flag is stored before the animator is looked up, so IsTargetable is right even without one.
// On entering, a "Cancel" still pending from an earlier exit is cleared, or it could end the new
// interaction at once.
void Player::SetIsInInteraction(bool isInInteraction) {
    _isInInteraction = isInInteraction;
    engine::Animator* animator = playerAnimator ? playerAnimator->GetAnimator() : nullptr;
    if (!animator) return;
    // Leaving an interaction cancels its animation.
    if (isInInteraction)
        animator->ResetTrigger("Cancel");
    else
        animator->SetTrigger("Cancel");
}

// A null point leaves the player where it is.
void Player::SetPositionAndRotation(engine::Transform* point) {
    if (!point) return;
    // Off and on again, so that the movers take the jump instead of sliding.
    engine::GameObject& object = GetGameObject();
    object.SetActive(false);
    GetTransform().SetPosition(point->Position() + engine::Vector3(0, 0.1f, 0));
    GetTransform().SetRotation(point->Rotation());
    object.SetActive(true);
}

// The flag makes repeated calls harmless: the renderers are touched only on a real change.
void Player::HideDisplay() {
    if (_isDisplayHided) return;
    _isDisplayHided = true;
    for (auto& renderer : displayRenderers)
        if (renderer) renderer->SetEnabled(false);
}

// While IsInShip is set the body stays hidden, so a caller leaving a ship must clear that flag
// before calling this. It switches on each listed renderer, whatever its state was before hiding.
void Player::ShowDisplay() {
    if (!_isDisplayHided || IsInShip) return;
    _isDisplayHided = false;
    for (auto& renderer : displayRenderers)
        if (renderer) renderer->SetEnabled(true);
}

}  // namespace game
