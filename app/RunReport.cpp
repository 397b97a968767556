#include "app/RunReport.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/LeftLevelLedger.h"
#include "app/RunSnapshot.h"
#include "app/StateHash.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Json.h"
#include "engine/data/Preferences.h"
#include "game/building/AutoProductionBuilding.h"
#include "game/building/Building.h"
#include "game/building/Constructable.h"
#include "game/collectables/Collectable.h"
#include "game/collectables/CollectableDropResource.h"
#include "game/controllers/LevelController.h"
#include "game/conversion_building/ConversionBuilding.h"
#include "game/hex/Hex.h"
#include "game/hex/HexMap.h"
#include "game/interactable/InteractableChest.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/ItemData.h"
#include "game/managers/DataManager.h"
#include "game/managers/GameManager.h"
#include "game/managers/LevelManager.h"
#include "game/player/Player.h"
#include "game/unlockable_areas/SpendArea.h"

namespace app {

namespace {

using Counts = std::map<std::string, int64_t>;

engine::Value ToObject(const Counts& counts) {
    engine::Value out = engine::Value::MakeObject();
    for (const auto& [kind, count] : counts) out.Add(kind, engine::Value(count));
    return out;
}

// The spend areas of the levels the hero has left (those before the saved
// level), read from their saved records: the level is no longer loaded.
std::vector<LeftLevelLedger::Area> LeftLevelsPaid() {
    std::vector<LeftLevelLedger::Area> out;
    game::GameManager* gm = game::GameManager::Instance();
    if (!gm || !gm->levelManager) return out;
    const auto& levels = gm->levelManager->levels;
    const size_t behind = std::min(
        levels.size(), static_cast<size_t>(std::max(0, game::DataManager::CurrentLevelIndex())));
    const game::LevelController* current = game::LevelController::Current();
    for (size_t i = 0; i < behind; ++i) {
        const game::LevelController* level = levels[i].Get();
        if (!level || (current && current->IndexInSection() == level->IndexInSection())) continue;
        for (LeftLevelLedger::Area& area :
             LeftLevelLedger::OfLevel(level->GetGameObject(), engine::Preferences::Current()))
            out.push_back(std::move(area));
    }
    return out;
}

// Where every item of the saved game is, so the kill tests can check that a stop
// loses none: held in the inventory, paid into spend areas (required minus owed),
// owed by opened chests (pending loot, lying by the chest), still inside unopened
// chests whose drop is certain, piled at production buildings and held by
// conversion buildings for their next conversion; hexes count
// from their own saved records, since the one travelling spend area is bound to
// one hex at a time, and so do the areas of the levels left behind. Also each
// building's level, which never goes down, and the count of commits the run made.
engine::Value Ledger(engine::Runtime& runtime) {
    using engine::Value;
    Counts held, paid, pending, inChests;
    if (game::InventoryManager* inventory = game::InventoryManager::Instance())
        for (const auto& entry : inventory->Items()) held[entry->DataID] += entry->Count;
    Value areas = Value::MakeObject();
    std::vector<std::string> hexIds;
    if (game::LevelController* level = game::LevelController::Current())
        if (game::HexMap* map = level->GetHexMap())
            for (const auto& hex : map->Hexes()) {
                if (!hex) continue;
                hexIds.push_back(hex->ID());
                const Counts hexPaid = LeftLevelLedger::PaidInto(
                    engine::Preferences::Current(), hex->ID(), hex->UnlockItemRequirements.List);
                if (hexPaid.empty()) continue;
                for (const auto& [kind, count] : hexPaid) paid[kind] += count;
                areas.Add(hex->ID(), ToObject(hexPaid));
            }
    // A conversion building's spend area asks only for what the building still
    // lacks: what it holds is counted from the building, whole until converted.
    Counts converting;
    std::vector<const game::SpendArea*> conversionAreas;
    for (game::ConversionBuilding* building :
         runtime.FindObjectsOfType<game::ConversionBuilding>(true)) {
        if (const game::SpendArea* area = building->spendArea.Get())
            conversionAreas.push_back(area);
        for (const game::InventoryItem& input : building->DroppedItems().List)
            if (input.Count > 0) converting[input.DataID] += input.Count;
    }
    for (game::SpendArea* area : runtime.FindObjectsOfType<game::SpendArea>(true)) {
        const game::ItemRequirements* owed = area->GetItemRequirements();
        if (!owed) continue;
        if (std::find(hexIds.begin(), hexIds.end(), area->ID()) != hexIds.end()) continue;
        if (std::find(conversionAreas.begin(), conversionAreas.end(), area) !=
            conversionAreas.end())
            continue;
        Counts areaPaid;
        for (const game::InventoryItem& required : area->Required())
            areaPaid[required.DataID] += required.Count;
        for (auto& [kind, count] : areaPaid) {
            count -= owed->OwedCount(kind);
            paid[kind] += count;
        }
        areas.Add(area->ID(), ToObject(areaPaid));
    }
    for (const LeftLevelLedger::Area& area : LeftLevelsPaid()) {
        // An id the loaded level binds too is one record, already counted.
        if (areas.Find(area.id)) continue;
        for (const auto& [kind, count] : area.paid) paid[kind] += count;
        areas.Add(area.id, ToObject(area.paid));
    }
    for (game::InteractableChest* chest :
         runtime.FindObjectsOfType<game::InteractableChest>(true)) {
        if (chest->IsInteracted()) {
            for (const game::InventoryItem& piece : chest->PendingLoot())
                pending[piece.DataID] += piece.Count;
            continue;
        }
        const auto* dropper = chest->GetGameObject().GetComponent<game::CollectableDropResource>();
        if (!dropper) continue;
        if (const auto certain = dropper->CertainLoot())
            inChests[certain->data->ID] += certain->units;
    }
    // Outputs conversion buildings threw and the hero has not picked up yet,
    // owed as saved.
    for (game::ConversionBuilding* building :
         runtime.FindObjectsOfType<game::ConversionBuilding>(true))
        if (building->ResultItemData() && building->ThrownProductsCount() > 0)
            pending[building->ResultItemData()->ID] += building->ThrownProductsCount();
    // Products piled at production buildings, as saved (those on the pile and
    // those on their way to the hero, credited when they land).
    Counts stacked;
    for (game::AutoProductionBuilding* building :
         runtime.FindObjectsOfType<game::AutoProductionBuilding>(true))
        if (building->ResultItemData() && building->StackedProductsCount() > 0)
            stacked[building->ResultItemData()->ID] += building->StackedProductsCount();
    // What a relaunch laid out of the pending loot, to be picked up.
    Counts lying;
    for (game::Collectable* piece : runtime.FindObjectsOfType<game::Collectable>())
        if (piece->HasPickUpClaim() && piece->GetItemData())
            lying[piece->GetItemData()->ID] += piece->Value();
    Counts totals;
    for (const Counts* part : {&held, &paid, &pending, &inChests, &stacked, &converting})
        for (const auto& [kind, count] : *part) totals[kind] += count;
    Value levels = Value::MakeObject();
    // A building whose construction for its level is paid but which stands below it
    // can never be paid again.
    Value unraised = Value::MakeArray();
    for (game::Building* building : runtime.FindObjectsOfType<game::Building>(true)) {
        if (!building->IsInitialized()) continue;
        levels.Add(building->ID(), Value(building->Level()));
        const game::Constructable* constructable = building->GetConstructable();
        if (!constructable || building->Level() < 0) continue;
        const auto& constructions = constructable->Constructions();
        const auto level = static_cast<size_t>(building->Level());
        if (level < constructions.size() && constructions[level] &&
            constructions[level]->IsCompleted())
            unraised.Push(Value(building->ID()));
    }

    Value ledger = Value::MakeObject();
    ledger.Add("commits", Value(GameSession::CommittedWrites()));
    ledger.Add("totals", ToObject(totals));
    ledger.Add("held", ToObject(held));
    ledger.Add("paid", ToObject(paid));
    ledger.Add("pendingLoot", ToObject(pending));
    ledger.Add("inUnopenedChests", ToObject(inChests));
    ledger.Add("stacked", ToObject(stacked));
    ledger.Add("inConversionBuildings", ToObject(converting));
    ledger.Add("lyingLoot", ToObject(lying));
    ledger.Add("spendAreas", std::move(areas));
    ledger.Add("levels", std::move(levels));
    ledger.Add("unraisedBuildings", std::move(unraised));
    return ledger;
}

// The ids of the current level's unlocked hexes, sorted: empty without a level or a map.
engine::Value UnlockedHexes() {
    std::vector<std::string> ids;
    if (game::LevelController* level = game::LevelController::Current())
        if (game::HexMap* map = level->GetHexMap())
            for (const auto& hex : map->Hexes())
                if (hex && hex->IsUnlocked()) ids.push_back(hex->ID());
    std::sort(ids.begin(), ids.end());
    engine::Value out = engine::Value::MakeArray();
    for (const std::string& id : ids) out.Push(engine::Value(id));
    return out;
}

// The chain's position: the current quest's number, progress and target, and
// whether it is completed.
engine::Value QuestState(const RunSnapshot& snapshot) {
    using engine::Value;
    if (!snapshot.hasQuests) return Value();
    Value quest = Value::MakeObject();
    quest.Add("no", Value(snapshot.questNo));
    quest.Add("progress", Value(snapshot.questProgress));
    quest.Add("target", Value(snapshot.questTarget));
    quest.Add("completed", Value(snapshot.isQuestCompleted));
    quest.Add("count", Value(static_cast<int64_t>(snapshot.questCount)));
    return quest;
}

engine::Value Villagers(const RunSnapshot& snapshot) {
    using engine::Value;
    Value out = Value::MakeObject();
    out.Add("total", Value(snapshot.villagers));
    out.Add("housed", Value(snapshot.villagersHoused));
    out.Add("working", Value(snapshot.villagersWorking));
    return out;
}

engine::Value Waves(const RunSnapshot& snapshot) {
    using engine::Value;
    Value out = Value::MakeObject();
    out.Add("number", Value(snapshot.waveNumber));
    out.Add("won", Value(snapshot.wavesWon));
    out.Add("lost", Value(snapshot.wavesLost));
    out.Add("inWave", Value(snapshot.isInWave));
    return out;
}

engine::Value Enemies(const RunSnapshot& snapshot) {
    engine::Value out = engine::Value::MakeObject();
    out.Add("alive", engine::Value(snapshot.enemiesAlive));
    return out;
}

std::string StateHashText() {
    std::optional<HeroState> hero;
    if (game::GameManager* gm = game::GameManager::Instance())
        if (game::Player* player = gm->Player.Get())
            hero = HeroState{player->GetTransform().Position(), player->CurrentHealth()};
    return StateHash::ToHex(StateHash::Of(engine::Preferences::Current(), hero));
}

}  // namespace

bool RunReport::Write(const std::string& file, engine::Runtime& runtime, int frames) {
    using engine::Value;
    Value report = Value::MakeObject();
    report.Add("frames", Value(frames));
    report.Add("gameTime", Value(runtime.GetTime().time));
    report.Add("errors", Value(static_cast<int64_t>(engine::Log::Count(engine::LogLevel::Error))));
    report.Add("warnings",
               Value(static_cast<int64_t>(engine::Log::Count(engine::LogLevel::Warning))));
    report.Add("scene", Value(runtime.ActiveScene().Name()));
    if (game::GameManager* gm = game::GameManager::Instance())
        report.Add("gameState", Value(game::GameStateName(gm->GetGameState())));
    if (game::GameManager* gm = game::GameManager::Instance())
        if (game::Player* player = gm->Player.Get()) {
            Value position = Value::MakeArray();
            const engine::Vector3 p = player->GetTransform().Position();
            for (float axis : {p.x, p.y, p.z}) position.Push(Value(static_cast<double>(axis)));
            Value entry = Value::MakeObject();
            entry.Add("position", std::move(position));
            entry.Add("health", Value(static_cast<double>(player->CurrentHealth())));
            entry.Add("isMoving", Value(player->IsMoving()));
            entry.Add("isCanMove", Value(player->IsCanMove()));
            entry.Add("inShip", Value(player->IsInShip));
            report.Add("player", std::move(entry));
        }
    if (game::InventoryManager* inventory = game::InventoryManager::Instance()) {
        Value items = Value::MakeArray();
        for (const auto& entry : inventory->Items()) {
            Value item = Value::MakeObject();
            item.Add("id", Value(entry->DataID));
            item.Add("count", Value(entry->Count));
            items.Push(std::move(item));
        }
        report.Add("inventory", std::move(items));
    }
    const RunSnapshot snapshot = RunSnapshot::Read(runtime);
    report.Add("hexes", UnlockedHexes());
    report.Add("villagers", Villagers(snapshot));
    report.Add("waves", Waves(snapshot));
    report.Add("enemies", Enemies(snapshot));
    report.Add("levelIndex", Value(game::DataManager::CurrentLevelIndex()));
    if (engine::Value quest = QuestState(snapshot); !quest.IsNull())
        report.Add("quest", std::move(quest));
    report.Add("stateHash", Value(StateHashText()));
    report.Add("ledger", Ledger(runtime));
    // Checked through the flush and the close: a full disk shows only once
    // the buffered text goes out.
    const std::string text = engine::Json::WritePretty(report) + '\n';
    std::FILE* out = std::fopen(file.c_str(), "w");
    bool isWritten = out && std::fwrite(text.data(), 1, text.size(), out) == text.size();
    isWritten = out && std::fflush(out) == 0 && isWritten;
    if (out && std::fclose(out) != 0) isWritten = false;
    if (!isWritten) {
        engine::Log::Error("The run report couldn't be written to " + file + " (" +
                           std::strerror(errno) + ")");
        return false;
    }
    return true;
}

}  // namespace app
