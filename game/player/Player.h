#pragma once
#include <vector>

#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/world/render/Renderer.h"
#include "game/damageables/Character.h"

namespace game {

class AttackerNPCInitializeArea;
class PlayerAnimator;
class PlayerCollectManager;
class PlayerCollision;
class PlayerEquipmentManager;
class PlayerHexDetector;
class PlayerHarvestManager;
class PlayerMovement;
class PlayerUpgradesManager;
class WeaponsAttackManager;
class WorldTextEffect;

// The one player character of the play scene, reached as
// GameManager::Instance()->Player. On its first frame it wires its movement,
// collision and animator and points the game camera at its follow point. It
// reacts to hits and death, and can be frozen (IsCanMove), put into an
// interaction or a ship, hidden and teleported.
class Player : public Character {
public:
    engine::Ref<engine::Transform> cameraFollowPoint;
    engine::Ref<PlayerCollision> playerCollision;
    engine::Ref<PlayerMovement> playerMovement;
    engine::Ref<PlayerAnimator> playerAnimator;
    // The harvesting among the player's children; found on the first frame.
    engine::Ref<PlayerHarvestManager> playerHarvestManager;
    // The weapons among the player's children (or on the player); found on the first frame.
    engine::Ref<WeaponsAttackManager> weaponsAttackManager;
    // The collect trigger among the player's children; found on the first frame.
    engine::Ref<PlayerCollectManager> playerCollectManager;
    // The hex detector among the player's children; found on the first frame.
    engine::Ref<PlayerHexDetector> playerHexDetector;
    // Multiplier of interaction speed, raised by upgrades.
    float InteractSpeed = 1;
    bool IsInShip = false;
    // The active enemy camp the player last walked into; cleared when they
    // leave it or it is cleared. Holds the weapon out while set.
    engine::Ref<AttackerNPCInitializeArea> LastEnteredAttackerArea;
    // The visible body, hidden and shown as one.
    std::vector<engine::Ref<engine::Renderer>> displayRenderers;
    // Optional: the floating number shown when the player is hit.
    engine::Ref<WorldTextEffect> gotDamageDamageNumber;
    // The upgrades among the player's children (or on the player); started on the first frame.
    engine::Ref<PlayerUpgradesManager> playerUpgradesManager;
    // The worn weapon and armour (on the player or a child); found and
    // initialised on the first frame, after the weapons.
    engine::Ref<PlayerEquipmentManager> playerEquipmentManager;

    static void Reflect(engine::TypeBuilder& t);

    bool IsTargetable() const override;
    void GetHit(float damage, engine::Transform* damageResourcePoint) override;
    void Died() override;
    void Revive() override;
    void SetIsCanMove(bool isCanMove) override;
    bool IsMoving() const override;

    PlayerHarvestManager* GetPlayerHarvestManager() const { return playerHarvestManager.Get(); }
    // Also before the first frame, for callers that wake earlier.
    WeaponsAttackManager* GetWeaponsAttackManager() const;
    // True while the weapon is out for a fight.
    bool IsInAttackMode() const;
    bool IsInInteraction() const { return _isInInteraction; }
    void SetIsInInteraction(bool isInInteraction);
    bool IsDisplayHided() const { return _isDisplayHided; }

    void SetPositionAndRotation(engine::Transform* point);
    void ShowDisplay();
    void HideDisplay();

protected:
    void ManualStart() override;

private:
    void SpawnDamageNumber(float damage);
    // A level with an enemy-wave manager hands the hero's death to it (its
    // player-dead screen), instead of ending the level; true when it did.
    bool HandDeathToWaves();

    bool _isInInteraction = false;
    bool _isDisplayHided = false;
};

}  // namespace game
