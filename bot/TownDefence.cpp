#include "bot/TownDefence.h"

#include "bot/CrossWaterStrategy.h"
#include "bot/FightStrategy.h"
#include "bot/PathSteering.h"
#include "engine/core/GameObject.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/enemy_wave/Enemy.h"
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
        return std::nullopt;
    }
    if (!_defence) {
        auto fight =
            std::make_unique<FightStrategy>(Attackers, TowerPoint(), "the town's attackers");
        _defence = std::make_unique<CrossWaterStrategy>(TowerPoint, std::move(fight));
    }
    BotAction action = _defence->NextAction(view);
    if (action.kind == BotAction::Kind::Done) return std::nullopt;
    return action;
}

}  // namespace bot
