/*
 * Checks that the digest of a saved game and its hero depends on their content alone. HashOf
 * builds a fresh store, fills it with the same three entries, applies one change and hashes the
 * result. Each test compares such digests with that of the unchanged store, either to show that a
 * difference must not count or that it must.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/StateHash.h"
#include "engine/core/Math.h"
#include "engine/data/MemoryPreferencesStore.h"

namespace {

using app::HeroState;
using app::StateHash;

// A small saved game: a quest position, an inventory record and a float.
void FillStore(engine::PreferencesStore& store) {
    store.SetInt("LastSavedQuestNo", 3);
    store.SetString("SavedInventoryJSON", R"({"Items":[{"DataID":"Wood","Count":2}]})");
    store.SetFloat("BlackoutFadeOutDelay", 0.5f);
}

// The change runs after the store is filled, so it can overwrite or delete an entry as well as add
// one. The default hero is the one the reference digest is made with.
uint64_t HashOf(const std::function<void(engine::PreferencesStore&)>& change,
                const HeroState& hero = {engine::Vector3(1.0f, 0.05f, -5.196f), 100.0f}) {
    engine::MemoryPreferencesStore store;
    FillStore(store);
    change(store);
    return StateHash::Of(store, hero);
}

TEST(StateHash, SameStateSameDigestWhateverTheOrderOfWriting) {
    const uint64_t reference = HashOf([](engine::PreferencesStore&) {});
    // Holds the same three entries as FillStore, written last to first.
    engine::MemoryPreferencesStore reversed;
    reversed.SetFloat("BlackoutFadeOutDelay", 0.5f);
    reversed.SetString("SavedInventoryJSON", R"({"Items":[{"DataID":"Wood","Count":2}]})");
    reversed.SetInt("LastSavedQuestNo", 3);
    EXPECT_EQ(StateHash::Of(reversed, HeroState{engine::Vector3(1.0f, 0.05f, -5.196f), 100.0f}),
              reference);
    // Below the millimetre the hero counts as unmoved.
    EXPECT_EQ(HashOf([](engine::PreferencesStore&) {},
                     {engine::Vector3(1.0002f, 0.05f, -5.196f), 100.0f}),
              reference);
}

TEST(StateHash, EveryChangeOfTheSavedGameOrTheHeroChangesTheDigest) {
    const uint64_t reference = HashOf([](engine::PreferencesStore&) {});
    struct Case {
        const char* name;
        std::function<void(engine::PreferencesStore&)> change;
        HeroState hero;
    };
    const HeroState hero{engine::Vector3(1.0f, 0.05f, -5.196f), 100.0f};
    // Each case differs from the reference in one respect. "a kind" keeps the key and the visible
    // text 3 but stores a string in place of an int, so the type must enter the digest. "a new
    // key" holds 0, so a zero must not hash like an absent entry. The hero's move is 2 mm, above
    // the millimetre below which he counts as unmoved.
    const std::vector<Case> cases = {
        {"an int", [](engine::PreferencesStore& s) { s.SetInt("LastSavedQuestNo", 4); }, hero},
        {"a kind", [](engine::PreferencesStore& s) { s.SetString("LastSavedQuestNo", "3"); }, hero},
        {"a text", [](engine::PreferencesStore& s) { s.SetString("SavedInventoryJSON", "{}"); },
         hero},
        {"a float", [](engine::PreferencesStore& s) { s.SetFloat("BlackoutFadeOutDelay", 0.25f); },
         hero},
        {"a new key", [](engine::PreferencesStore& s) { s.SetInt("Tutorial", 0); }, hero},
        {"a lost key", [](engine::PreferencesStore& s) { s.DeleteKey("BlackoutFadeOutDelay"); },
         hero},
        // Key and value must not run together: "ab" = "c" is not "a" = "bc".
        {"a moved boundary",
         [](engine::PreferencesStore& s) {
             // The N moves from the end of the key to the front of the value, so key and value
             // joined together read the same as before.
             s.DeleteKey("SavedInventoryJSON");
             s.SetString("SavedInventoryJSO",
                         "N" + std::string(R"({"Items":[{"DataID":"Wood","Count":2}]})"));
         },
         hero},
        {"the hero's place",
         [](engine::PreferencesStore&) {},
         {engine::Vector3(1.002f, 0.05f, -5.196f), 100.0f}},
        {"the hero's health", [](engine::PreferencesStore&) {}, {hero.position, 99.5f}},
    };
    // HashOf starts from a new store for each case, so changes do not add up.
    for (const Case& c : cases) EXPECT_NE(HashOf(c.change, c.hero), reference) << c.name;
    engine::MemoryPreferencesStore store;
    FillStore(store);
    // An absent hero must not hash like the present one.
    EXPECT_NE(StateHash::Of(store, std::nullopt), reference) << "no hero";
}

TEST(StateHash, HexTextHasSixteenDigits) {
    // Small values keep their leading zeros, so the text has a fixed width.
    EXPECT_EQ(StateHash::ToHex(0), "0000000000000000");
    EXPECT_EQ(StateHash::ToHex(0xcbf29ce484222325ull), "cbf29ce484222325");
}

}  // namespace
