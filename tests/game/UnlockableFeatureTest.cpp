/*
 * Checks that an unlockable feature keeps an in-memory flag and a saved integer under its id plus
 * "_IsUnlockedSave", and how the two meet. Locking and unlocking write both at once, while a value
 * changed directly in the store reaches the flag only through Refresh. The cases cover odd saved
 * values, a relaunch over a SQLite store and the features in the content folder.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Preferences.h"
#include "engine/data/Resources.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "game/player_upgrades/UnlockableFeatureData.h"

using namespace game;
namespace fs = std::filesystem;

TEST(UnlockableFeature, SavedValueUnlocksOnlyAtExactlyOneAndOnlyThroughRefresh) {
    engine::Runtime rt;
    UnlockableFeatureData feature;
    feature.SetId("TripleFire");
    struct Case {
        std::optional<int> saved;
        bool isUnlocked;
    };
    // Only the last case holds 1; an absent key, 0, 2 and -1 must read as locked, so a plain
    // non-zero test would fail on 2 and -1.
    for (const Case& c : {Case{std::nullopt, false}, Case{0, false}, Case{2, false}, Case{-1, false},
                          Case{1, true}}) {
        SCOPED_TRACE(c.saved ? std::to_string(*c.saved) : "absent");
        feature.SetAsUnlocked();  // the flag starts up, to see Refresh clear it
        // SetAsUnlocked has just saved 1, so the absent case must delete the key or it would read
        // as unlocked.
        if (c.saved)
            engine::Preferences::Current().SetInt("TripleFire_IsUnlockedSave", *c.saved);
        else
            engine::Preferences::Current().DeleteKey("TripleFire_IsUnlockedSave");
        EXPECT_TRUE(feature.IsUnlocked()) << "the flag follows the store only on Refresh";
        EXPECT_EQ(feature.IsUnlockedSave(), c.isUnlocked);
        feature.Refresh();
        EXPECT_EQ(feature.IsUnlocked(), c.isUnlocked);
    }
}

TEST(UnlockableFeature, LockAndUnlockKeepFlagAndStoreTogether) {
    engine::Runtime rt;
    UnlockableFeatureData feature;
    feature.SetId("RapidFire");
    feature.SetAsUnlocked();
    EXPECT_TRUE(feature.IsUnlocked());
    // The -1 default tells a missing key apart from a saved 0, which matters for the locked check
    // below.
    EXPECT_EQ(engine::Preferences::Current().GetInt("RapidFire_IsUnlockedSave", -1), 1);
    feature.SetAsLocked();
    EXPECT_FALSE(feature.IsUnlocked());
    EXPECT_EQ(engine::Preferences::Current().GetInt("RapidFire_IsUnlockedSave", -1), 0);
}

TEST(UnlockableFeature, UnlockSurvivesARelaunch) {
    const fs::path dir = fs::temp_directory_path() / ("tidehold-feature-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    {
        // The block ends the first runtime before the second opens the same database file, so only
        // what was saved on disk carries over.
        engine::Runtime rt;
        engine::Preferences::Install(engine::SqlitePreferencesStore::Open(dir / "prefs.sqlite"));
        UnlockableFeatureData feature;
        feature.SetId("IceProjectile");
        feature.SetAsUnlocked();
    }
    engine::Runtime rt;
    engine::Preferences::Install(engine::SqlitePreferencesStore::Open(dir / "prefs.sqlite"));
    UnlockableFeatureData relaunched;  // a new process: the flag starts down
    relaunched.SetId("IceProjectile");
    EXPECT_FALSE(relaunched.IsUnlocked());
    relaunched.Refresh();
    EXPECT_TRUE(relaunched.IsUnlocked());
    fs::remove_all(dir);
}

TEST(UnlockableFeature, ShippedFeaturesHaveDistinctIdsAndStartLocked) {
    engine::Resources::SetContentRoot(fs::path(TIDEHOLD_SOURCE_DIR) / "content");
    engine::Log::ClearCapture();
    engine::Runtime rt;
    const auto features = engine::Resources::LoadAll<UnlockableFeatureData>("UnlockableFeatures");
    ASSERT_EQ(features.size(), 4u);
    std::set<std::string> ids;
    for (UnlockableFeatureData* f : features) {
        ids.insert(f->Id());
        // No unlock is saved in this test, so Refresh has to leave the flag down.
        f->Refresh();
        EXPECT_FALSE(f->IsUnlocked()) << f->Id();
    }
    // A shared id would collapse in the set and leave fewer than the four names.
    EXPECT_EQ(ids, (std::set<std::string>{"TripleFire", "RapidFire", "IceProjectile", "ExplosiveProjectile"}));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
}
