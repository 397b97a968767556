/*
 * Decides afresh on each call what keeps the hero from the product, from the building's level, the
 * items lying about, the inputs and the inventory. NextMode turns that into one of four modes,
 * MakeFor builds the strategy that plays it, and NextAction runs that strategy until the mode
 * changes or it reports Done. The wanted count is checked before anything else, so the job ends as
 * soon as the hero holds enough, whatever part is under way.
 */
#include "bot/ConvertItemStrategy.h"

#include <algorithm>

#include "bot/CompleteConstructionStrategy.h"
#include "bot/GatherItemStrategy.h"
#include "bot/PaySpendAreaStrategy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/building/Constructable.h"
#include "game/conversion_building/ConversionBuilding.h"
#include "game/inventory/InventoryManager.h"
#include "game/unlockable_areas/SpendArea.h"

namespace bot {

namespace {

// Without an inventory the hero counts as holding nothing.
int Held(const std::string& itemId) {
    game::InventoryManager* inventory = game::InventoryManager::Instance();
    return inventory ? inventory->GetTotalCountByDataID(itemId) : 0;
}

// The empty string stands for a building with no result item, so callers have to be ready for it.
std::string ProductId(const game::ConversionBuilding& building) {
    const game::ItemData* product = building.ResultItemData();
    return product ? product->ID : std::string();
}

// The first input the hero holds too little of for one full set, or "".
std::string LackingInput(const game::ConversionBuilding& building) {
    const game::ItemRequirements& held = building.DroppedItems();
    for (const game::InventoryItem& need : building.itemRequirements.List) {
        const game::InventoryItem* in = nullptr;
        for (const game::InventoryItem& h : held.List)
            if (h.DataID == need.DataID) in = &h;
        // What was already dropped in counts towards the set. With 10 needed and 4 dropped, 6 are
        // still owed: a hero holding 5 lacks this input, one holding 6 does not.
        const int stillOwed = need.Count - (in ? in->Count : 0);
        if (stillOwed > 0 && Held(need.DataID) < stillOwed) return need.DataID;
    }
    return {};
}

}  // namespace

ConvertItemStrategy::ConvertItemStrategy(game::ConversionBuilding& building, int wantedCount)
    : _building(&building), _wantedCount(std::max(1, wantedCount)) {}

game::ConversionBuilding* ConvertItemStrategy::FindMaker(const std::string& itemId) {
    // The test for an empty id matters because a building without a product also yields an empty
    // id and would otherwise match it.
    for (game::ConversionBuilding* b :
         engine::Runtime::Current().FindObjectsOfType<game::ConversionBuilding>())
        if (!itemId.empty() && ProductId(*b) == itemId) return b;
    return nullptr;
}

// The order of the tests is the priority: a building at level 0 is raised before anything else,
// finished products are picked up before more inputs are fetched, and paying comes last, when no
// input is short. The building must still exist; NextAction checks that before calling.
ConvertItemStrategy::Mode ConvertItemStrategy::NextMode(const BotView& view) const {
    const game::ConversionBuilding& building = *_building.Get();
    if (building.Level() < 1) return Mode::Build;
    if (GatherItemStrategy::NearestLying(ProductId(building), view.heroPosition, {}))
        return Mode::Pick;
    if (!LackingInput(building).empty()) return Mode::Gather;
    return Mode::Pay;
}

// Returns null when the mode has nothing to work on, such as no construction to raise or no spend
// area; NextAction then stands and tries again on the next call.
std::unique_ptr<BotStrategy> ConvertItemStrategy::MakeFor(Mode mode, const BotView&) const {
    game::ConversionBuilding& building = *_building.Get();
    switch (mode) {
        case Mode::Build:
            if (game::Constructable* c = building.GetConstructable())
                if (!c->Constructions().empty())
                    if (game::Construction* first = c->Constructions().front().Get())
                        return std::make_unique<CompleteConstructionStrategy>(*first);
            return nullptr;
        case Mode::Pick: {
            const std::string product = ProductId(building);
            // Aims for just one more than is held now, so a hero with 3 planks gathers up to 4.
            // After that the mode is chosen again, and further products on the ground lead back
            // here.
            return std::make_unique<GatherItemStrategy>(product, Held(product) + 1);
        }
        case Mode::Gather: {
            const std::string input = LackingInput(building);
            // This is the full count of the set, without taking off what was dropped in. With 10
            // needed and 4 dropped the target is 10 held, but if no other input is short NextMode
            // leaves Gather as soon as the hero has 6.
            int owed = 0;
            for (const game::InventoryItem& need : building.itemRequirements.List)
                if (need.DataID == input) owed += need.Count;
            return std::make_unique<GatherItemStrategy>(input, owed);
        }
        case Mode::Pay:
            if (game::SpendArea* area = building.spendArea.Get())
                return std::make_unique<PaySpendAreaStrategy>(*area);
            return nullptr;
    }
    return nullptr;
}

BotAction ConvertItemStrategy::NextAction(const BotView& view) {
    game::ConversionBuilding* building = _building.Get();
    if (!building) return BotAction::Done("collecting from a conversion building that is gone");
    const std::string name = "'" + building->GetGameObject().Name() + "'";
    const std::string product = ProductId(*building);
    if (Held(product) >= _wantedCount)
        return BotAction::Done("collecting " + std::to_string(_wantedCount) + " " + product);
    const Mode mode = NextMode(view);
    // The running strategy is kept while the mode stays the same, since it remembers its target
    // and timers between frames.
    if (!_current || mode != _mode) {
        _mode = mode;
        _current = MakeFor(mode, view);
    }
    if (!_current) return BotAction::Stand("finding no way to have " + name + " make " + product);
    BotAction action = _current->NextAction(view);
    // A part done (built, picked up, gathered, paid) hands over to the next.
    if (action.kind == BotAction::Kind::Done) {
        // Clearing it makes the next call build a new strategy even if the mode has not changed,
        // for example to gather a second input. Done itself is not passed on, as the wanted count
        // is not reached yet.
        _current.reset();
        return BotAction::Stand("at " + name + " for " + product + ": " + action.what);
    }
    // With nothing left to pay, the payer's own action is dropped and the hero stays where it is
    // until a product appears and the mode turns to Pick.
    if (mode == Mode::Pay && PaySpendAreaStrategy::OwedTotal(*building->spendArea.Get()) == 0)
        return BotAction::Stand("waiting at " + name + " for its " + product);
    return action;
}

}  // namespace bot
