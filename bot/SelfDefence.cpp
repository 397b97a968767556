/*
 * Breaks into whatever the bot is doing to fight enemies that are on the hero. Each call scans the
 * enemies afresh; while at least one counts as an attacker, the call goes to a fight strategy that
 * is created once and kept between calls. The fight is dropped as soon as a scan comes up empty or
 * the hero is aboard.
 */
#include "bot/SelfDefence.h"

#include "bot/FightStrategy.h"
#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "game/enemy_wave/Enemy.h"
#include "game/managers/GameManager.h"
#include "game/npc/GlobalNPCManager.h"
#include "game/player/Player.h"

namespace bot {

SelfDefence::SelfDefence() = default;
SelfDefence::~SelfDefence() = default;

std::vector<game::Damageable*> SelfDefence::Attackers(const engine::Vector3& hero) {
    std::vector<game::Damageable*> out;
    game::GameManager* gm = game::GameManager::Instance();
    const game::Player* player = gm ? gm->Player.Get() : nullptr;
    game::GlobalNPCManager* npcs = game::GlobalNPCManager::Instance();
    if (!player || !npcs) return out;
    for (const auto& ref : npcs->Enemies()) {
        game::Enemy* enemy = ref.Get();
        if (!enemy || !enemy->IsAlive() || !enemy->IsReady() || !enemy->GetGameObject().IsActiveInHierarchy())
            continue;
        // Enemies busy with someone else are left alone, however close they stand.
        if (enemy->CurrentTarget() != player) continue;
        if (PathSteering::FlatDistance(enemy->GetTransform().Position(), hero) > kDefenceRange) continue;
        out.push_back(enemy);
    }
    return out;
}

std::optional<BotAction> SelfDefence::NextAction(const BotView& view) {
    if (view.isInShip || Attackers(view.heroPosition).empty()) {
        _fight.reset();
        return std::nullopt;
    }
    if (!_fight) {
        // The fight gets a callback, not the list found above, so attackers that join or die later
        // are seen. It captures nothing and reads the player's position itself, so it doesn't
        // depend on this call's view.
        _fight = std::make_unique<FightStrategy>(
            [] {
                game::GameManager* gm = game::GameManager::Instance();
                const game::Player* player = gm ? gm->Player.Get() : nullptr;
                return player ? Attackers(player->GetTransform().Position())
                              : std::vector<game::Damageable*>{};
            },
            std::nullopt, "fighting off an attacker");
    }
    BotAction action = _fight->NextAction(view);
    // The fight being over is no quest's goal done.
    if (action.kind == BotAction::Kind::Done) return std::nullopt;
    return action;
}

}  // namespace bot
