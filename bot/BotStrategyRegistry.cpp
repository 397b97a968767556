#include "bot/BotStrategyRegistry.h"

#include <algorithm>

#include "bot/AssignVillagerStrategy.h"
#include "bot/CompleteConstructionStrategy.h"
#include "bot/ConvertItemStrategy.h"
#include "bot/CrossWaterStrategy.h"
#include "bot/EscortStrategy.h"
#include "bot/FightStrategy.h"
#include "bot/GatherItemStrategy.h"
#include "bot/GoToPointStrategy.h"
#include "bot/InventoryDragStrategy.h"
#include "bot/OpenInteractableStrategy.h"
#include "bot/PathSteering.h"
#include "bot/PaySpendAreaStrategy.h"
#include "bot/SellAtMarketplaceStrategy.h"
#include "bot/ShipDockStrategy.h"
#include "bot/StandStrategy.h"
#include "bot/TapButtonStrategy.h"
#include "bot/BuyPlayerUpgradeStrategy.h"
#include "bot/TriggerReach.h"
#include "bot/UnlockHexStrategy.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/quests/QEquipTargetItem.h"
#include "game/quests/QInventoryMerge.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/building/CenterTowerBuilding.h"
#include "game/building/Constructable.h"
#include "game/building/Construction.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/controllers/LevelController.h"
#include "game/conversion_building/ConversionBuilding.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/enemy_wave/Enemy.h"
#include "game/enemy_wave/EnemyWavesManager.h"
#include "game/managers/GameManager.h"
#include "game/player/Player.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorEntrance.h"
#include "game/inventory/InventoryManager.h"
#include "game/npc/Villager.h"
#include "game/quests/QAssignVillager.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QCompleteConstruction.h"
#include "game/quests/QCompleteDialogue.h"
#include "game/quests/QCompleteSpendArea.h"
#include "game/quests/QDefeatAttackers.h"
#include "game/quests/QDefeatTargets.h"
#include "game/quests/QEscortingToVillagers.h"
#include "game/quests/QInteractShipDock.h"
#include "game/quests/QInteractWithObject.h"
#include "game/quests/QReachTargetPoint.h"
#include "game/quests/QSpendItemsAtMarketPlace.h"
#include "game/quests/QTotalVillagersCount.h"
#include "game/quests/QTriggerInteriorEntrance.h"
#include "game/quests/QUnlockHex.h"
#include "game/quests/QuestReachPoint.h"
#include "game/ship/ShipDock.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

namespace {

constexpr float kReachRadius = 1.0f;
// An entrance or a dialogue trigger without a trigger of known size.
constexpr float kTriggerRadius = 0.4f;
// The nearest the hero is asked to stop to a point.
constexpr float kMinimumStop = 0.3f;

// The quest as its own type, or null (a goal that is no quest of the chain).
template <class Q>
Q* As(const QuestTarget& q) {
    return dynamic_cast<Q*>(q.quest.Get());
}

// Into the object's trigger, when it has one; else within radius.
std::unique_ptr<BotStrategy> GoTo(const engine::Component& c, float radius) {
    const float stop = TriggerReach::StopRadius(c.GetGameObject(), radius, kMinimumStop);
    return std::make_unique<GoToPointStrategy>(c.GetTransform().Position(), stop,
                                               "'" + c.GetGameObject().Name() + "'");
}

// A point out at sea: ashore, the hero first boards at the nearest dock with
// a ship moored (a relaunch puts the hero on land), then sails there.
class BoardThenSail final : public BotStrategy {
public:
    BoardThenSail(std::unique_ptr<BotStrategy> board, std::unique_ptr<BotStrategy> sail)
        : _board(std::move(board)), _sail(std::move(sail)) {}
    BotAction NextAction(const BotView& view) override {
        return view.isInShip ? _sail->NextAction(view) : _board->NextAction(view);
    }

private:
    std::unique_ptr<BotStrategy> _board;
    std::unique_ptr<BotStrategy> _sail;
};

std::unique_ptr<BotStrategy> GoToQuestPoint(const QuestTarget& q, const BotView& view) {
    if (const auto* quest = As<game::QReachTargetPoint>(q))
        if (const game::QuestReachPoint* point = quest->reachPoint.Get()) {
            std::unique_ptr<BotStrategy> go = GoTo(*point, kReachRadius);
            if (view.isInShip || PathSteering::IsNearGround(point->GetTransform().Position()))
                return go;
            if (game::ShipDock* dock = ShipDockStrategy::NearestDock(view.heroPosition, true))
                return std::make_unique<BoardThenSail>(
                    std::make_unique<ShipDockStrategy>(*dock, true), std::move(go));
            return go;
        }
    if (q.point)
        return std::make_unique<GoToPointStrategy>(*q.point, kReachRadius, "the quest's point");
    if (engine::GameObject* o = q.object.Get())
        return std::make_unique<GoToPointStrategy>(o->GetTransform().Position(), kReachRadius,
                                                   "'" + o->Name() + "'");
    return nullptr;
}

std::unique_ptr<BotStrategy> Wait(const QuestTarget& q, const BotView&) {
    return std::make_unique<StandStrategy>("waiting for quest " + std::to_string(q.questNo) + " (" +
                                           q.typeName + ") to end by itself");
}

// Gathers what the quest still counts, on top of what the hero holds now.
std::unique_ptr<BotStrategy> GatherFor(const std::string& itemId, const QuestTarget& q) {
    if (itemId.empty()) return nullptr;
    game::InventoryManager* inventory = game::InventoryManager::Instance();
    const int held = inventory ? inventory->GetTotalCountByDataID(itemId) : 0;
    const int missing = std::max(1, q.targetValue - static_cast<int>(q.progress));
    return std::make_unique<GatherItemStrategy>(itemId, held + missing);
}

std::unique_ptr<BotStrategy> PayArea(const QuestTarget& q, const BotView& view) {
    game::SpendArea* area = nullptr;
    if (const auto* quest = As<game::QCompleteSpendArea>(q)) area = quest->spendArea.Get();
    if (const auto* quest = As<game::QCompleteConstruction>(q)) {
        if (game::Construction* construction = quest->construction.Get())
            return std::make_unique<CompleteConstructionStrategy>(*construction);
        area = quest->spendArea.Get();
    }
    if (area) return std::make_unique<PaySpendAreaStrategy>(*area);
    if (engine::GameObject* o = q.object.Get())
        if (game::SpendArea* area = o->GetComponentInChildren<game::SpendArea>(true))
            return std::make_unique<PaySpendAreaStrategy>(*area);
    return GoToQuestPoint(q, view);
}

std::unique_ptr<BotStrategy> Open(const QuestTarget& q, const BotView& view) {
    if (const auto* quest = As<game::QInteractWithObject>(q))
        if (game::InteractableObject* target = quest->interactableObject.Get())
            return std::make_unique<OpenInteractableStrategy>(*target);
    if (engine::GameObject* o = q.object.Get())
        if (game::InteractableObject* target =
                o->GetComponentInChildren<game::InteractableObject>(true))
            return std::make_unique<OpenInteractableStrategy>(*target);
    return GoToQuestPoint(q, view);
}

std::unique_ptr<BotStrategy> UnlockHex(const QuestTarget& q, const BotView&) {
    const auto* quest = As<game::QUnlockHex>(q);
    game::Hex* hex = quest ? quest->hex.Get() : nullptr;
    if (!hex && q.object) hex = q.object->GetComponent<game::Hex>();
    if (!hex) return nullptr;
    return std::make_unique<UnlockHexStrategy>(hex);
}

std::unique_ptr<BotStrategy> EnterInterior(const QuestTarget& q, const BotView& view) {
    const game::InteriorEntrance* entrance = nullptr;
    if (const auto* quest = As<game::QTriggerInteriorEntrance>(q))
        entrance = quest->targetInteriorEntrance.Get();
    else if (q.object)
        entrance = q.object->GetComponent<game::InteriorEntrance>();
    if (entrance) return GoTo(*entrance, kTriggerRadius);
    return GoToQuestPoint(q, view);
}

// A dialogue that starts by itself is answered by the screen handler; one
// that waits for the hero is walked into.
std::unique_ptr<BotStrategy> Talk(const QuestTarget& q, const BotView& view) {
    if (const auto* quest = As<game::QCompleteDialogue>(q)) {
        const game::DialogueTrigger* trigger = quest->dialogueTrigger.Get();
        if (trigger && !quest->triggerDialogueAutomaticallyAtStart && !trigger->IsTriggered())
            return GoTo(*trigger, kTriggerRadius);
    }
    return Wait(q, view);
}

// Boards at the nearest dock with a ship moored, or sails into the nearest
// free dock to land; with none, the quest is waited on (the stuck rule tells).
std::unique_ptr<BotStrategy> UseDock(const QuestTarget& q, const BotView& view) {
    const auto* quest = As<game::QInteractShipDock>(q);
    const bool isEnter = quest ? quest->isEnter : !view.isInShip;
    if (game::ShipDock* dock = ShipDockStrategy::NearestDock(view.heroPosition, isEnter))
        return std::make_unique<ShipDockStrategy>(*dock, isEnter);
    return Wait(q, view);
}

// The villagers are housed once the house the quest names is raised; without
// that hint the quest is waited on (the housing pass may fill it by itself).
std::unique_ptr<BotStrategy> HouseVillagers(const QuestTarget& q, const BotView& view) {
    if (const auto* quest = As<game::QTotalVillagersCount>(q))
        if (game::Construction* house = quest->houseConstruction.Get())
            if (!house->IsCompleted())
                return std::make_unique<CompleteConstructionStrategy>(*house);
    return Wait(q, view);
}

// A building still at level 0 (a staked-out site) is raised by its first
// construction before the goal that needs it is played.
class BuildThen final : public BotStrategy {
public:
    BuildThen(game::Building& building, std::unique_ptr<BotStrategy> then)
        : _building(&building), _then(std::move(then)) {}
    BotAction NextAction(const BotView& view) override {
        game::Building* building = _building.Get();
        if (building && building->Level() < 1) {
            if (!_build) _build = FirstConstruction(*building);
            if (_build) {
                BotAction action = _build->NextAction(view);
                if (action.kind != BotAction::Kind::Done) return action;
                return BotAction::Stand("waiting for '" + building->GetGameObject().Name() +
                                        "' to stand");
            }
        }
        return _then->NextAction(view);
    }

private:
    static std::unique_ptr<BotStrategy> FirstConstruction(game::Building& building) {
        const game::Constructable* c = building.GetConstructable();
        if (!c || c->Constructions().empty()) return nullptr;
        game::Construction* first = c->Constructions().front().Get();
        if (!first) return nullptr;
        return std::make_unique<CompleteConstructionStrategy>(*first);
    }
    engine::Ref<game::Building> _building;
    std::unique_ptr<BotStrategy> _then;
    std::unique_ptr<BotStrategy> _build;
};

std::unique_ptr<BotStrategy> AssignVillagers(const QuestTarget& q, const BotView&) {
    const auto* quest = As<game::QAssignVillager>(q);
    game::VillagerAssignBuilding* building = quest ? quest->villagerAssignBuilding.Get() : nullptr;
    if (!building) return nullptr;
    return std::make_unique<BuildThen>(
        *building, std::make_unique<AssignVillagerStrategy>(*building, q.targetValue));
}

// An item no tree or rock drops but a conversion building makes (planks) is
// collected from that building; anything else is gathered.
std::unique_ptr<BotStrategy> Collect(const QuestTarget& q, const BotView& view) {
    const auto* quest = As<game::QCollectItem>(q);
    const std::string item = quest && quest->itemData ? quest->itemData->ID : q.itemId;
    if (!GatherItemStrategy::NearestSource(item, view.heroPosition, {}))
        if (game::ConversionBuilding* maker = ConvertItemStrategy::FindMaker(item))
            return std::make_unique<ConvertItemStrategy>(*maker, q.targetValue);
    return GatherFor(item, q);
}

// The safe point of a fight: the level's centre tower, where the hero heals.
std::optional<engine::Vector3> SafePoint() {
    game::LevelController* level = game::LevelController::Current();
    game::CenterTowerBuilding* tower = level ? level->GetCenterTowerBuilding() : nullptr;
    if (!tower) return std::nullopt;
    return tower->GetTransform().Position();
}

template <class T>
std::vector<game::Damageable*> Living(const std::vector<engine::Ref<T>>& list) {
    std::vector<game::Damageable*> foes;
    for (const auto& foe : list)
        if (T* f = foe.Get()) foes.push_back(f);
    return foes;
}

std::unique_ptr<BotStrategy> FightQuestFoes(const QuestTarget& q, const BotView& view) {
    engine::Ref<game::Quest> quest = q.quest;
    if (As<game::QDefeatAttackers>(q))
        return std::make_unique<FightStrategy>(
            [quest] {
                auto* defeat = dynamic_cast<game::QDefeatAttackers*>(quest.Get());
                return defeat ? Living(defeat->attackers) : std::vector<game::Damageable*>{};
            },
            SafePoint(), "quest " + std::to_string(q.questNo) + "'s attackers");
    if (As<game::QDefeatTargets>(q)) {
        const auto targets = [quest] {
            auto* defeat = dynamic_cast<game::QDefeatTargets*>(quest.Get());
            return defeat ? Living(defeat->damageables) : std::vector<game::Damageable*>{};
        };
        // Targets on another island (a camp across the sea) are sailed to;
        // the hero heals where it landed.
        auto fight = std::make_unique<FightStrategy>(
            targets, std::nullopt, "quest " + std::to_string(q.questNo) + "'s targets");
        return std::make_unique<CrossWaterStrategy>(
            [targets]() -> std::optional<engine::Vector3> {
                game::GameManager* gm = game::GameManager::Instance();
                const game::Player* hero = gm ? gm->Player.Get() : nullptr;
                if (!hero) return std::nullopt;
                const game::Damageable* foe =
                    FightStrategy::Nearest(targets(), hero->GetTransform().Position());
                if (!foe) return std::nullopt;
                return foe->GetTransform().Position();
            },
            std::move(fight));
    }
    return Wait(q, view);
}

// The running wave's enemies; between waves (before the wave is called, or
// once it is beaten and the chain moves on) the hero waits at the tower.
class FightTheWave final : public BotStrategy {
public:
    BotAction NextAction(const BotView& view) override {
        const BotAction action = _fight.NextAction(view);
        if (action.kind != BotAction::Kind::Done) return action;
        if (const auto safe = SafePoint())
            return BotAction::Walk(*safe, 3, "waiting at the centre tower for the wave");
        return BotAction::Stand("waiting for the wave");
    }

private:
    FightStrategy _fight{
        [] {
            std::vector<game::Damageable*> foes;
            for (game::Enemy* e : engine::Runtime::Current().FindObjectsOfType<game::Enemy>())
                if (e->IsWaveMember()) foes.push_back(e);
            return foes;
        },
        SafePoint(), "the wave"};
};

// Walks the villagers to the quest's own position; the reach point, when it
// has one, completes it too.
std::unique_ptr<BotStrategy> Escort(const QuestTarget& q, const BotView& view) {
    const auto* quest = As<game::QEscortingToVillagers>(q);
    if (!quest) return GoToQuestPoint(q, view);
    game::Villager* lead = quest->villagers.empty() ? nullptr : quest->villagers.front().Get();
    return std::make_unique<EscortStrategy>(quest->GetTransform().Position(),
                                            std::max(0.5f, quest->range - 2), lead);
}

// Walks onto the nearest marketplace, stands for its screen and sells the
// quest's whole line.
std::unique_ptr<BotStrategy> SellAtMarketplace(const QuestTarget& q, const BotView& view) {
    const auto* quest = As<game::QSpendItemsAtMarketPlace>(q);
    const std::string item = quest && quest->itemData ? quest->itemData->ID : q.itemId;
    game::Marketplace* market = SellAtMarketplaceStrategy::NearestMarketplace(view.heroPosition);
    if (item.empty() || !market) return nullptr;
    return std::make_unique<SellAtMarketplaceStrategy>(*market, item);
}

}  // namespace

void BotStrategyRegistry::Add(const std::string& typeName, Maker maker) {
    _makers[typeName] = std::move(maker);
}

std::unique_ptr<BotStrategy> BotStrategyRegistry::Make(const QuestTarget& quest,
                                                       const BotView& view) const {
    const auto it = _makers.find(quest.typeName);
    return it == _makers.end() ? nullptr : it->second(quest, view);
}

std::vector<std::string> BotStrategyRegistry::TypeNames() const {
    std::vector<std::string> names;
    for (const auto& [name, maker] : _makers) names.push_back(name);
    return names;
}

BotStrategyRegistry BotStrategyRegistry::Standard() {
    BotStrategyRegistry r;
    // A point on another island is sailed to first.
    r.Add("QReachTargetPoint",
          [](const QuestTarget& q, const BotView& view) -> std::unique_ptr<BotStrategy> {
              std::unique_ptr<BotStrategy> go = GoToQuestPoint(q, view);
              const auto* quest = As<game::QReachTargetPoint>(q);
              const game::QuestReachPoint* point = quest ? quest->reachPoint.Get() : nullptr;
              if (!go || !point || !PathSteering::IsNearGround(point->GetTransform().Position()))
                  return go;
              const engine::Vector3 at = point->GetTransform().Position();
              return std::make_unique<CrossWaterStrategy>(
                  [at] { return std::optional<engine::Vector3>(at); }, std::move(go));
          });
    r.Add("QExploreAreas", [](const QuestTarget&, const BotView&) {
        return std::make_unique<UnlockHexStrategy>(nullptr);
    });
    r.Add("QTriggerInteriorEntrance", EnterInterior);
    r.Add("QCompleteDialogue", Talk);
    r.Add("QFirstTimeWakeUp", Wait);
    r.Add("QWaitDuration", Wait);
    r.Add("QSkipToNextLevel", Wait);
    r.Add("QInteractShipDock", UseDock);
    // The storm carries the ship off and the hero gets up by the wreck by themselves.
    r.Add("QTornado", Wait);
    r.Add("QGetUpAfterTornadoAccident", Wait);
    r.Add("QCollectItem", Collect);
    r.Add("QCurrencyCollect", [](const QuestTarget& q, const BotView&) {
        return GatherFor(game::InventoryManager::CurrencyDataID, q);
    });
    r.Add("QCompleteSpendArea", PayArea);
    r.Add("QCompleteConstruction", PayArea);
    r.Add("QUnlockHex", UnlockHex);
    r.Add("QInteractWithObject", Open);
    // The villager walks up by itself; the hero stands and waits.
    r.Add("QWaitNPCWalk", Wait);
    r.Add("QTotalVillagersCount", HouseVillagers);
    r.Add("QAssignVillager", AssignVillagers);
    // Not a quest type: the testers' tap task, a row like any other.
    r.Add("TapButtons", [](const QuestTarget& q, const BotView&) -> std::unique_ptr<BotStrategy> {
        if (q.buttons.empty()) return nullptr;
        return std::make_unique<TapButtonStrategy>(q.buttons);
    });
    // Fights: the quest's own foes, the running wave.
    r.Add("QDefeatAttackers", FightQuestFoes);
    r.Add("QDefeatTargets", FightQuestFoes);
    // A hero away on another island sails home to the town first.
    r.Add("QCompleteEnemyWave", [](const QuestTarget&, const BotView&) {
        return std::make_unique<CrossWaterStrategy>(SafePoint, std::make_unique<FightTheWave>());
    });
    // A scripted scene that plays by itself.
    r.Add("QInvadersEscaping", Wait);
    r.Add("QGoBackTown", GoToQuestPoint);
    r.Add("QEscortingToVillagers", Escort);
    r.Add("QBuyPlayerUpgrade", [](const QuestTarget&, const BotView&) {
        return std::make_unique<BuyPlayerUpgradeStrategy>();
    });
    r.Add("QSpendItemsAtMarketPlace", SellAtMarketplace);
    // The inventory quests: open the screen by tap, drag a tile with a pointer drag.
    r.Add("QEquipTargetItem", [](const QuestTarget& q, const BotView&) -> std::unique_ptr<BotStrategy> {
        auto* quest = As<game::QEquipTargetItem>(q);
        game::InventoryEquipmentSlot* slot = quest ? quest->TargetSlot() : nullptr;
        if (!quest || !quest->targetItemData || !slot) return nullptr;
        return std::make_unique<InventoryDragStrategy>(*quest->targetItemData, *slot);
    });
    r.Add("QInventoryMerge", [](const QuestTarget& q, const BotView&) -> std::unique_ptr<BotStrategy> {
        const auto* quest = As<game::QInventoryMerge>(q);
        if (!quest || !quest->targetItemData) return nullptr;
        return std::make_unique<InventoryDragStrategy>(*quest->targetItemData);
    });
    return r;
}

}  // namespace bot
