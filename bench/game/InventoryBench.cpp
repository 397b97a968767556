#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "game/inventory/InventoryManager.h"
#include "tests/support/ScratchFolder.h"

// Cost of one inventory change in a 200-entry inventory, which rewrites the
// whole record, against a bare store write of the same record text. Each
// iteration makes two changes: a sword is added (a new entry) and removed.
// Arg 1 runs on the SQLite store the game uses, arg 0 on the in-memory store
// (the record building alone).

namespace fs = std::filesystem;

namespace {

constexpr int kEntryCount = 200;

using TempDir = testsupport::ScratchFolder;

// A runtime with its store (SQLite in a temporary folder, or in memory).
struct Setup {
    TempDir dir;
    engine::Runtime rt;
    explicit Setup(bool isSqlite) {
        engine::Log::SetConsoleEnabled(false);
        engine::Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
        if (isSqlite)
            engine::Preferences::Install(engine::SqlitePreferencesStore::Open(dir.Path() / "prefs.sqlite"));
        else
            engine::Preferences::Install(std::make_unique<engine::MemoryPreferencesStore>());
    }
};

std::vector<game::InventoryItem> StartingEntries() {
    static const char* kinds[] = {"WoodenSword", "IronSword", "LeatherArmor", "ChainArmor"};
    std::vector<game::InventoryItem> items;
    items.emplace_back("Currency", 1, 500);
    items.emplace_back("Wood", 2, 40);
    items.emplace_back("Stone", 3, 25);
    for (int i = static_cast<int>(items.size()); i < kEntryCount; ++i) items.emplace_back(kinds[i % 4], i + 1, 1);
    return items;
}

game::InventoryManager* MakeInventory(engine::Runtime& rt) {
    engine::GameObject* object = rt.CreateObject("Inventory");
    object->SetActive(false);
    auto* inventory = object->AddComponent<game::InventoryManager>();
    inventory->startingInventory = StartingEntries();
    object->SetActive(true);
    return inventory;
}

void BM_InventoryChange(benchmark::State& state) {
    Setup setup(state.range(0) == 1);
    game::InventoryManager* inventory = MakeInventory(setup.rt);
    inventory->ItemDatas();  // the catalogue loads once, on first use
    for (auto _ : state) {
        game::InventoryItemPtr sword = inventory->AddItemToInventory("SteelSword", 1, false, true);
        inventory->RemoveUniqueItemFromInventory(*sword, 1, true);
    }
    if (inventory->Items().size() != kEntryCount) state.SkipWithError("inventory size drifted");
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["recordBytes"] = static_cast<double>(inventory->SavedInventoryJSON().size());
}

void BM_BareRecordWrite(benchmark::State& state) {
    Setup setup(state.range(0) == 1);
    // The two texts the change benchmark writes: with and without the new sword.
    game::InventoryManager* inventory = MakeInventory(setup.rt);
    const std::string without = inventory->SavedInventoryJSON();
    game::InventoryItemPtr sword = inventory->AddItemToInventory("SteelSword", 1, false, false);
    const std::string with = inventory->SavedInventoryJSON();
    inventory->RemoveUniqueItemFromInventory(*sword, 1, false);
    engine::PreferencesStore& store = engine::Preferences::Current();
    for (auto _ : state) {
        store.SetString(game::InventoryManager::SavedInventoryKey, with);
        store.SetString(game::InventoryManager::SavedInventoryKey, without);
    }
    state.SetItemsProcessed(state.iterations() * 2);
    state.counters["recordBytes"] = static_cast<double>(without.size());
}

}  // namespace

BENCHMARK(BM_InventoryChange)->Arg(0)->Arg(1);
BENCHMARK(BM_BareRecordWrite)->Arg(0)->Arg(1);
