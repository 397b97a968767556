#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObjectFwd.h"
#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Collider;
class SphereCollider;
class Text;
}  // namespace engine

namespace game {

class AttackerNPC;
class Enemy;
class Hex;
class Player;

// An enemy camp: the attackers placed under it stand idle until the player
// walks into its sphere (onto one of its hexes, when it has any), then all of
// them attack at once. When the last enemy dies the camp is cleared: the
// objects hidden while the enemies lived pop up, and the clearance is saved
// (with a saveID), or, for a respawning camp, a countdown revives the enemies.
class AttackerNPCInitializeArea : public engine::Behaviour {
public:
    static constexpr const char* kCompletedSaveSuffix = "IsCompleted";
    static constexpr float kRespawnStartDelay = 1;
    static constexpr float kPopUpDelay = 0.5f;
    static constexpr float kPopUpDuration = 0.5f;

    engine::Ref<engine::SphereCollider> sphereCollider;
    // The camp's ground; when not empty, the camp wakes only while the player
    // stands on one of these hexes.
    std::vector<engine::Ref<Hex>> hexes;
    bool isRespawnsTheEnemies = false;
    float respawnDuration = 30;
    engine::Ref<engine::GameObject> timerGroup;
    engine::Ref<engine::Text> timerText;
    std::vector<engine::Ref<engine::GameObject>> hideTheseObjectsWhileEnemiesAlive;
    // When set, the clearance of a camp that does not respawn is saved.
    std::string saveID;

    static void Reflect(engine::TypeBuilder& t);

    bool IsActivated() const { return _isActivated; }
    bool IsInRespawnSequence() const { return _inRespawnSequence; }
    bool IsCompleted() const;
    // The sphere's radius (0 without one).
    float MaxRadius() const;
    const std::vector<engine::Ref<Hex>>& Hexes() const { return hexes; }
    bool IsOneOfTheHexes(const Hex* hex) const;
    const std::vector<engine::Ref<AttackerNPC>>& AttackerNPCs() const { return _attackerNPCs; }
    const std::vector<engine::Ref<Enemy>>& Enemies() const { return _enemies; }
    int DiedEnemyCount() const { return _diedEnemyCount; }

    // Told by the camp's enemies.
    void AnEnemyDied(Enemy& enemy);
    void AnEnemyRevived(Enemy&) {}

    // "mm:ss" of a remaining time, rounded to whole seconds.
    static std::string CountdownText(float secondsLeft);
    // The hex the player last stepped onto, or null.
    static Hex* PlayerGroundHex(const Player& player);

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    void Activate(Player& player);
    void Cleared();
    void PopUpHiddenObjects();
    void ForgetPlayerArea();
    engine::Sequence RespawnCountdown();
    static Player* PlayerOf(engine::Collider& other);
    static void SwitchPlayerToAttackMode(Player& player);

    bool _isActivated = false;
    bool _inRespawnSequence = false;
    int _diedEnemyCount = 0;
    std::vector<engine::Ref<AttackerNPC>> _attackerNPCs;
    std::vector<engine::Ref<Enemy>> _enemies;
    engine::Ref<Player> _player;
};

}  // namespace game
