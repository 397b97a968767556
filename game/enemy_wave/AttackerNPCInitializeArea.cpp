/*
 * Takes a camp from idle through the fight to cleared and, if it respawns, back to idle. Awake
 * links the child attackers to the camp, OnTriggerStay wakes them, and AnEnemyDied counts deaths
 * until Cleared runs. The state lives in _isActivated, _inRespawnSequence and _diedEnemyCount, and
 * OnTriggerStay wakes the camp only when the flags are false and the count is zero. The player's
 * LastEnteredAttackerArea points here from activation or re-entry until the player leaves or the
 * camp is cleared.
 */
#include "game/enemy_wave/AttackerNPCInitializeArea.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/data/Preferences.h"
#include "engine/ui/Text.h"
#include "engine/world/physics/SphereCollider.h"
#include "engine/world/tween/Ease.h"
#include "engine/world/tween/Tweens.h"
#include "game/enemy_wave/Enemy.h"
#include "game/hex/Hex.h"
#include "game/hex/PlayerHexDetector.h"
#include "game/managers/AudioManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/player/WeaponsAttackManager.h"

namespace game {

ENGINE_REGISTER_TYPE(AttackerNPCInitializeArea)

void AttackerNPCInitializeArea::Reflect(engine::TypeBuilder& t) {
    t.Field("sphereCollider", &AttackerNPCInitializeArea::sphereCollider)
        .Field("hexes", &AttackerNPCInitializeArea::hexes)
        .Field("isRespawnsTheEnemies", &AttackerNPCInitializeArea::isRespawnsTheEnemies)
        .Field("respawnDuration", &AttackerNPCInitializeArea::respawnDuration)
        .Field("timerGroup", &AttackerNPCInitializeArea::timerGroup)
        .Field("timerText", &AttackerNPCInitializeArea::timerText)
        .Field("hideTheseObjectsWhileEnemiesAlive",
               &AttackerNPCInitializeArea::hideTheseObjectsWhileEnemiesAlive)
        .Field("saveID", &AttackerNPCInitializeArea::saveID);
}

// The key is the saveID followed by the suffix, so "campA" reads "campAIsCompleted". A camp
// without a saveID never counts as completed, and a missing entry reads as 0.
bool AttackerNPCInitializeArea::IsCompleted() const {
    if (saveID.empty()) return false;
    return engine::Preferences::Current().GetInt(saveID + kCompletedSaveSuffix, 0) == 1;
}

float AttackerNPCInitializeArea::MaxRadius() const {
    const engine::SphereCollider* sphere = sphereCollider.Get();
    return sphere ? sphere->radius : 0;
}

bool AttackerNPCInitializeArea::IsOneOfTheHexes(const Hex* hex) const {
    // The null check matters because an emptied reference in hexes would otherwise match a null
    // hex.
    return hex && std::any_of(hexes.begin(), hexes.end(),
                              [hex](const engine::Ref<Hex>& h) { return h.Get() == hex; });
}

Hex* AttackerNPCInitializeArea::PlayerGroundHex(const Player& player) {
    const PlayerHexDetector* detector = player.playerHexDetector.Get();
    return detector ? detector->LastGroundHex() : nullptr;
}

std::string AttackerNPCInitializeArea::CountdownText(float secondsLeft) {
    // 89.6 rounds to 90 and gives "01:30"; negative times show "00:00". Minutes are not split into
    // hours, so 3600 gives "60:00".
    const long total = std::max(0L, std::lround(secondsLeft));
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", total / 60, total % 60);
    return text;
}

void AttackerNPCInitializeArea::Awake() {
    // A cleared camp that stays cleared is gone from every later load.
    if (!isRespawnsTheEnemies && IsCompleted()) {
        engine::Runtime::Current().Destroy(&GetGameObject());
        // Leaves before the children are gathered, so no attacker is linked to a camp that is
        // going away.
        return;
    }
    if (!sphereCollider) sphereCollider = GetComponent<engine::SphereCollider>();
    for (const auto& object : hideTheseObjectsWhileEnemiesAlive)
        if (object) object->SetActive(false);
    for (AttackerNPC* attacker : GetGameObject().GetComponentsInChildren<AttackerNPC>(true)) {
        _attackerNPCs.emplace_back(attacker);
        // Attackers that are not an Enemy still join the fight but do not count towards clearing
        // the camp.
        if (auto* enemy = engine::ComponentCast::To<Enemy>(attacker)) _enemies.emplace_back(enemy);
        // This link is how a dying Enemy finds the camp to report to.
        attacker->SetInitializeArea(this);
    }
    if (engine::GameObject* group = timerGroup.Get()) group->SetActive(false);
}

Player* AttackerNPCInitializeArea::PlayerOf(engine::Collider& other) {
    return other.GetGameObject().GetComponent<Player>();
}

void AttackerNPCInitializeArea::SwitchPlayerToAttackMode(Player& player) {
    if (WeaponsAttackManager* weapons = player.GetWeaponsAttackManager())
        weapons->SwitchToAttackMode();
}

void AttackerNPCInitializeArea::OnTriggerStay(engine::Collider& other) {
    // Once one enemy has fallen the rest are already fighting: walking out and
    // back in must not arm them again.
    if (_isActivated || _inRespawnSequence || _diedEnemyCount > 0) return;
    Player* player = PlayerOf(other);
    if (!player) return;
    // Tested on every stay, not just on entry, because the player may enter the sphere first and
    // reach a listed hex later. With hexes set, a player with no known ground hex does not wake
    // the camp.
    if (!hexes.empty() && !IsOneOfTheHexes(PlayerGroundHex(*player))) return;
    Activate(*player);
}

// Gives the attackers the player as their first target, not as wave members. _player is kept so
// that ForgetPlayerArea can find the player when the camp is cleared.
void AttackerNPCInitializeArea::Activate(Player& player) {
    for (const auto& attacker : _attackerNPCs)
        if (attacker) attacker->Initialize(&player, false);
    _isActivated = true;
    _player = &player;
    player.LastEnteredAttackerArea = this;
    SwitchPlayerToAttackMode(player);
}

void AttackerNPCInitializeArea::OnTriggerEnter(engine::Collider& other) {
    // The first waking belongs to OnTriggerStay; this serves a player who comes back into a camp
    // that is already fighting.
    if (!_isActivated) return;
    Player* player = PlayerOf(other);
    if (!player) return;
    _player = player;
    player->LastEnteredAttackerArea = this;
    SwitchPlayerToAttackMode(*player);
}

void AttackerNPCInitializeArea::OnTriggerExit(engine::Collider& other) {
    Player* player = PlayerOf(other);
    // The mark is cleared only if it still points here. When camps overlap, entering B moves the
    // mark to B, and leaving A afterwards must not erase it.
    if (player && player->LastEnteredAttackerArea.Get() == this)
        player->LastEnteredAttackerArea = nullptr;
}

void AttackerNPCInitializeArea::ForgetPlayerArea() {
    // A player standing in the camp as it is cleared never leaves an active
    // camp, so the exit alone would keep the weapon out for good.
    Player* player = _player.Get();
    // Falls back to the manager's player when the remembered one is unset or gone.
    if (!player && GameManager::Instance()) player = GameManager::Instance()->Player.Get();
    if (player && player->LastEnteredAttackerArea.Get() == this)
        player->LastEnteredAttackerArea = nullptr;
}

void AttackerNPCInitializeArea::AnEnemyDied(Enemy& enemy) {
    const bool isOurs =
        std::any_of(_enemies.begin(), _enemies.end(),
                    [&enemy](const engine::Ref<Enemy>& e) { return e.Get() == &enemy; });
    // Ignores enemies of other camps and reports beyond the full count. With three enemies the
    // third death makes the count 3 and clears the camp; a fourth report stops here, so Cleared
    // does not run twice.
    if (!isOurs || _diedEnemyCount >= static_cast<int>(_enemies.size())) return;
    ++_diedEnemyCount;
    if (_diedEnemyCount == static_cast<int>(_enemies.size())) Cleared();
}

// Leaves _diedEnemyCount at its full value, which keeps OnTriggerStay from waking the camp again.
// For a respawning camp that lasts until RespawnCountdown resets the count; otherwise the camp
// stays quiet.
void AttackerNPCInitializeArea::Cleared() {
    if (!saveID.empty() && !isRespawnsTheEnemies)
        engine::Preferences::Current().SetInt(saveID + kCompletedSaveSuffix, 1);
    if (GameManager* gm = GameManager::Instance())
        if (AudioManager* audio = gm->audioManager.Get()) audio->PlayUnlock();
    PopUpHiddenObjects();
    _isActivated = false;
    ForgetPlayerArea();
    if (isRespawnsTheEnemies && !_inRespawnSequence) StartSequence(RespawnCountdown());
}

void AttackerNPCInitializeArea::PopUpHiddenObjects() {
    for (const auto& ref : hideTheseObjectsWhileEnemiesAlive) {
        engine::GameObject* object = ref.Get();
        if (!object) continue;
        engine::Transform& transform = object->GetTransform();
        // The scale must be read before it is zeroed, since it is the tween's target. Zeroing it
        // before SetActive keeps the object from showing at full size during the delay; it reaches
        // full size 1 s after this call (0.5 delay plus 0.5 tween).
        const engine::Vector3 scale = transform.LocalScale();
        transform.SetLocalScale(engine::Vector3(0));
        object->SetActive(true);
        engine::Tweens::Scale(transform, scale, kPopUpDuration)
            .SetDelay(kPopUpDelay)
            .SetEase(engine::Ease::OutBack);
    }
}

engine::Sequence AttackerNPCInitializeArea::RespawnCountdown() {
    // Held until the countdown ends, so Cleared cannot start a second one.
    _inRespawnSequence = true;
    co_await engine::WaitSeconds{kRespawnStartDelay};
    if (engine::GameObject* group = timerGroup.Get()) group->SetActive(true);
    float left = respawnDuration;
    // A duration of zero or less skips the loop, and the enemies revive right after the start
    // delay. With the default 30 the text starts at "00:30" and revival comes about 31 s after
    // clearing.
    while (left > 0) {
        // The reference is resolved again each frame because the text may be destroyed between
        // frames.
        if (engine::Text* text = timerText.Get()) text->SetText(CountdownText(left));
        co_await engine::NextFrame{};
        // Read after the wait, so it is the length of the frame that has just begun.
        left -= engine::Time::DeltaTime();
    }
    _inRespawnSequence = false;
    if (engine::GameObject* group = timerGroup.Get()) group->SetActive(false);
    for (const auto& enemy : _enemies) {
        if (!enemy) continue;
        enemy->Revive();
        // Back to idle until the player walks in again.
        enemy->SetIsReady(false);
    }
    // Lets OnTriggerStay wake the camp again and AnEnemyDied count from the start; left at its
    // full value, both would keep returning early.
    _diedEnemyCount = 0;
}

}  // namespace game
