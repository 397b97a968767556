#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "tests/support/ScratchFolder.h"

// Cost of one saved-value write: the store against a bare prepared SQLite insert on the same
// pragmas, over the same cycle of keys. The store should stay within 1.5x of the bare insert.
// A group of 10 writes commits once, so it should cost far less than 10 single writes.

namespace fs = std::filesystem;

namespace {

constexpr int kKeyCount = 1000;

const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeyCount; ++i) k.push_back("(" + std::to_string(i) + ", 3)_Tile");
        return k;
    }();
    return keys;
}

using TempDir = testsupport::ScratchFolder;

void BM_StoreSetInt(benchmark::State& state) {
    TempDir dir;
    auto store = engine::SqlitePreferencesStore::Open(dir.Path() / "prefs.sqlite");
    if (!store) {
        state.SkipWithError("store did not open");
        return;
    }
    const auto& keys = Keys();
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->SetInt(keys[i % kKeyCount], i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreSetInt);

// Ten writes, each committed on its own (argument 0), or the same ten as one save group, one
// commit for all of them (argument 1). One item of the rate is ten writes.
void BM_StoreTenWrites(benchmark::State& state) {
    TempDir dir;
    auto store = engine::SqlitePreferencesStore::Open(dir.Path() / "prefs.sqlite");
    if (!store) {
        state.SkipWithError("store did not open");
        return;
    }
    const bool isGrouped = state.range(0) == 1;
    const auto& keys = Keys();
    int32_t i = 0;
    for (auto _ : state) {
        if (isGrouped) store->BeginGroup();
        for (int n = 0; n < 10; ++n, ++i)
            benchmark::DoNotOptimize(store->SetInt(keys[i % kKeyCount], i));
        if (isGrouped) benchmark::DoNotOptimize(store->EndGroup());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StoreTenWrites)->ArgName("grouped")->Arg(0)->Arg(1);

void BM_BareSqliteInsert(benchmark::State& state) {
    TempDir dir;
    sqlite3* db = nullptr;
    sqlite3_open((dir.Path() / "bare.sqlite").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    // The store's table shape, so the difference is the store's own work. (A rowid table with
    // a key index is about twice as slow per replace.)
    sqlite3_exec(db,
                 "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                 "WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv(key, kind, value) VALUES(?1, 0, ?2)", -1,
                       &insert, nullptr);
    const auto& keys = Keys();
    int32_t i = 0;
    for (auto _ : state) {
        const std::string& key = keys[i % kKeyCount];
        sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, i);
        benchmark::DoNotOptimize(sqlite3_step(insert));
        sqlite3_reset(insert);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
BENCHMARK(BM_BareSqliteInsert);

void BM_MemoryStoreSetInt(benchmark::State& state) {
    engine::MemoryPreferencesStore store;
    const auto& keys = Keys();
    int32_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.SetInt(keys[i % kKeyCount], i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MemoryStoreSetInt);

}  // namespace
