#include "bot/BotStrategyRegistry.h"

#include <algorithm>

#include "bot/AssignVillagerStrategy.h"
#include "bot/CompleteConstructionStrategy.h"
#include "bot/GatherItemStrategy.h"
#include "bot/GoToPointStrategy.h"
#include "bot/InventoryDragStrategy.h"
#include "bot/OpenInteractableStrategy.h"
#include "bot/PathSteering.h"
#include "bot/PaySpendAreaStrategy.h"
#include "bot/ShipDockStrategy.h"
#include "bot/StandStrategy.h"
#include "bot/TapButtonStrategy.h"
#include "bot/TriggerReach.h"
#include "bot/UnlockHexStrategy.h"
#include "game/equipment/InventoryEquipmentSlot.h"
#include "game/quests/QEquipTargetItem.h"
#include "game/quests/QInventoryMerge.h"
#include "engine/core/GameObject.h"
#include "game/building/Construction.h"
#include "game/building/VillagerAssignBuilding.h"
#include "game/dialogues/DialogueTrigger.h"
#include "game/hex/Hex.h"
#include "game/interactable/InteractableObject.h"
#include "game/interior/InteriorEntrance.h"
#include "game/inventory/InventoryManager.h"
#include "game/quests/QAssignVillager.h"
#include "game/quests/QCollectItem.h"
#include "game/quests/QCompleteConstruction.h"
#include "game/quests/QCompleteDialogue.h"
#include "game/quests/QCompleteSpendArea.h"
#include "game/quests/QInteractShipDock.h"
#include "game/quests/QInteractWithObject.h"
#include "game/quests/QReachTargetPoint.h"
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

std::unique_ptr<BotStrategy> AssignVillagers(const QuestTarget& q, const BotView&) {
    const auto* quest = As<game::QAssignVillager>(q);
    game::VillagerAssignBuilding* building = quest ? quest->villagerAssignBuilding.Get() : nullptr;
    if (!building) return nullptr;
    return std::make_unique<AssignVillagerStrategy>(*building, q.targetValue);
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
    r.Add("QReachTargetPoint", GoToQuestPoint);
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
    r.Add("QCollectItem", [](const QuestTarget& q, const BotView&) {
        const auto* quest = As<game::QCollectItem>(q);
        const std::string item = quest && quest->itemData ? quest->itemData->ID : q.itemId;
        return GatherFor(item, q);
    });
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
