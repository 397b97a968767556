/*
 * Puts the town's needs ahead of whatever else the hero is doing, asked anew with each view.
 * NextAction looks for attackers first: if there are some, it drives a fight wrapped in a water
 * crossing, otherwise ComeHome decides whether to wait for the next wave. An empty result leaves
 * the hero free for other work. Both strategies live across calls to keep their progress, and each
 * is dropped when the other situation takes over.
 */
#include "bot/TownDefence.h"

#include "bot/CrossWaterStrategy.h"
#include "bot/FightStrategy.h"
#include "bot/GoToPointStrategy.h"
#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/interior/InteriorManager.h"
#include "game/npc/GlobalNPCManager.h"

namespace bot {

namespace {

std::optional<engine::Vector3> TowerPoint() {
    game::LevelController* level = game::LevelController::Current();
    game::CenterTowerBuilding* tower = level ? level->GetCenterTowerBuilding() : nullptr;
    if (!tower) return std::nullopt;
    return tower->GetTransform().Position();
}

}  // namespace

TownDefence::TownDefence() = default;
TownDefence::~TownDefence() = default;

// The list is built afresh on each call. Without a tower it stays empty even during a wave, since
// there is nothing to measure from.
std::vector<game::Damageable*> TownDefence::Attackers() {
    std::vector<game::Damageable*> out;
    game::GlobalNPCManager* npcs = game::GlobalNPCManager::Instance();
    const std::optional<engine::Vector3> tower = TowerPoint();
    if (!npcs || !tower) return out;
    for (const auto& ref : npcs->Enemies()) {
        game::Enemy* enemy = ref.Get();
        if (!enemy || !enemy->IsAlive() || !enemy->GetGameObject().IsActiveInHierarchy()) continue;
        // A camp's guards keep to their camp; a landing party comes ashore
        // with no camp and marches on the tower.
        const bool isLandingParty =
            !enemy->IsWaveMember() && enemy->IsReady() && !enemy->InitializeArea() &&
            PathSteering::FlatDistance(enemy->GetTransform().Position(), *tower) <= kTownRadius;
        if (enemy->IsWaveMember() || isLandingParty) out.push_back(enemy);
    }
    return out;
}

std::optional<BotAction> TownDefence::NextAction(const BotView& view) {
    if (Attackers().empty()) {
        _defence.reset();
        return ComeHome(view);
    }
    // A real attack ends the waiting, so a later hold must pass the water test again.
    _isHoldingForWave = false;
    _home.reset();
    if (!_defence) {
        auto fight =
            std::make_unique<FightStrategy>(Attackers, TowerPoint(), "the town's attackers");
        _defence = std::make_unique<CrossWaterStrategy>(TowerPoint, std::move(fight));
    }
    BotAction action = _defence->NextAction(view);
    if (action.kind == BotAction::Kind::Done) return std::nullopt;
    return action;
}

// Being aboard counts as away and being in an interior does not. Otherwise ground reachability is
// tested about once a second and remembered between: at 0.25 s a view, on every fourth call. The
// counter starts at 1, so the first call tests at once.
bool TownDefence::IsAcrossTheWater(const BotView& view) {
    const game::InteriorManager* interiors = game::InteriorManager::Instance();
    if (!view.isInShip && interiors && interiors->CurrentInteriorPlace()) return false;
    if (view.isInShip) return true;
    _sinceAwayCheck += view.deltaSeconds;
    if (_sinceAwayCheck >= 1) {
        _sinceAwayCheck = 0;
        const std::optional<engine::Vector3> tower = TowerPoint();
        _isAway = tower && !CrossWaterStrategy::IsReachableOnGround(view.heroPosition, *tower);
    }
    return _isAway;
}

std::optional<BotAction> TownDefence::ComeHome(const BotView& view) {
    const game::EnemyWavesManager* waves = game::EnemyWavesManager::Instance();
    const bool isWaveNear = waves && !waves->IsInWave() && waves->IsPlayerAvailableToWave() &&
                            waves->TimeLeftToNextWave() <= kComeHomeSeconds;
    if (!isWaveNear) {
        _isHoldingForWave = false;
        _home.reset();
        return std::nullopt;
    }
    // Once holding, the water test is skipped: a hero back on the town's shore is no longer away,
    // and would otherwise be let go before the wave comes.
    if (!_isHoldingForWave && !IsAcrossTheWater(view)) return std::nullopt;
    _isHoldingForWave = true;
    const std::optional<engine::Vector3> tower = TowerPoint();
    if (!tower) return std::nullopt;
    if (!_home)
        _home = std::make_unique<CrossWaterStrategy>(
            TowerPoint, std::make_unique<GoToPointStrategy>(*tower, kWaitRadius,
                                                            "the town, for the next wave"));
    BotAction action = _home->NextAction(view);
    // Arrival must not end the hold, so it becomes standing still.
    if (action.kind == BotAction::Kind::Done)
        return BotAction::Stand("waiting in the town for the next wave");
    return action;
}

}  // namespace bot
