#include "bot/BotStrategyRegistry.h"

#include <algorithm>

#include "bot/GatherItemStrategy.h"
#include "bot/GoToPointStrategy.h"
#include "bot/OpenInteractableStrategy.h"
#include "bot/PaySpendAreaStrategy.h"
#include "bot/StandStrategy.h"
#include "engine/core/GameObject.h"
#include "game/interactable/InteractableObject.h"
#include "game/inventory/InventoryManager.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

namespace {

constexpr float kReachRadius = 1.0f;

std::unique_ptr<BotStrategy> GoToQuestPoint(const QuestTarget& q, const BotView&) {
    if (q.point) return std::make_unique<GoToPointStrategy>(*q.point, kReachRadius, "the quest's point");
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
    if (engine::GameObject* o = q.object.Get())
        if (game::SpendArea* area = o->GetComponentInChildren<game::SpendArea>(true))
            return std::make_unique<PaySpendAreaStrategy>(*area);
    return GoToQuestPoint(q, view);
}

std::unique_ptr<BotStrategy> Open(const QuestTarget& q, const BotView& view) {
    if (engine::GameObject* o = q.object.Get())
        if (game::InteractableObject* target =
                o->GetComponentInChildren<game::InteractableObject>(true))
            return std::make_unique<OpenInteractableStrategy>(*target);
    return GoToQuestPoint(q, view);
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
    r.Add("QExploreAreas", GoToQuestPoint);
    r.Add("QTriggerInteriorEntrance", GoToQuestPoint);
    r.Add("QFirstTimeWakeUp", Wait);
    r.Add("QWaitDuration", Wait);
    r.Add("QSkipToNextLevel", Wait);
    r.Add("QCollectItem", [](const QuestTarget& q, const BotView&) { return GatherFor(q.itemId, q); });
    r.Add("QCurrencyCollect", [](const QuestTarget& q, const BotView&) {
        return GatherFor(game::InventoryManager::CurrencyDataID, q);
    });
    r.Add("QCompleteSpendArea", PayArea);
    r.Add("QCompleteConstruction", PayArea);
    r.Add("QUnlockHex", PayArea);
    r.Add("QInteractWithObject", Open);
    return r;
}

}  // namespace bot
