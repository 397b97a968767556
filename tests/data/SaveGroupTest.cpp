/*
 * Checks that writes made between BeginGroup and EndGroup reach a preferences store as one unit.
 * The first suite runs the same scripted changes on the memory store and on the SQLite store, and
 * compares what the keys read inside the group, after its end and after a reopen. The second suite
 * drives the SQLite store alone: it counts commits through the listener and looks at the file
 * through a second connection, so memory, file and log can be compared at one moment. Failures
 * come from a lock held elsewhere, a trigger that refuses one key, or a file layer that fails
 * journal writes.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/Preferences.h"
#include "engine/data/SaveGroup.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "tests/data/WalWriteFaults.h"
#include "tests/data/RawStoreFile.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PreferencesStore;
using engine::PreferenceValue;
using engine::SqlitePreferencesStore;

namespace {

using Outside = testsupport::RawStoreFile;

using Values = std::map<std::string, PreferenceValue>;

// Every key the store reads as present among the given ones, with its value.
Values Snapshot(const PreferencesStore& store, const std::vector<std::string>& keys) {
    // An absent key leaves no entry, so comparing two snapshots also catches a deleted key that
    // still reads and a write that went missing.
    Values values;
    for (const std::string& key : keys) {
        if (auto value = store.Get(key)) values.emplace(key, *value);
    }
    return values;
}

// Calls the setter that matches the kind the variant holds. The last branch relies on the two
// tests before it: with neither an integer nor a float inside, std::get must find a string, and a
// variant with a further kind would throw there.
void Put(PreferencesStore& store, const std::string& key, const PreferenceValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Snapshot sees no other names, so a case of the behaviour suite that uses a new key has to add it
// here or its change goes unchecked.
const std::vector<std::string> kKeys = {"Currency", "Wood", "Record", "Level", "Other"};

// ---------------------------------------------------------------------------------------------
// What a group does, the same in both stores; the SQLite one is also read back from its file.

struct GroupCase {
    const char* name;
    std::function<void(PreferencesStore&)> inside;  // runs inside one group
    // The same map is expected again after EndGroup and after the reopen, because ending a group
    // must not alter what it already showed.
    Values insideReads;                             // what the keys read just before its end
};

// The bool parameter picks the backend: false for the memory store, true for the SQLite one.
class SaveGroupBehaviourTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        Log::ClearCapture();
        Reopen();
    }
    // The memory store is made once and then kept, so for it the read-back step just repeats the
    // comparison. The SQLite store is replaced by a new one, whose values have to come from the
    // file.
    void Reopen() {
        if (!GetParam()) {
            if (!_store) _store = std::make_unique<engine::MemoryPreferencesStore>();
            return;
        }
        // Closed first: in a plain assignment the new store would open the file while the old one
        // still held its connection.
        _store.reset();
        _store = SqlitePreferencesStore::Open(_dir.Path() / "prefs.sqlite");
        ASSERT_NE(_store, nullptr);
    }
    // Declared before the store, so it is destroyed after it, once the file is closed.
    testsupport::ScratchFolder _dir;
    std::unique_ptr<PreferencesStore> _store;
};

TEST_P(SaveGroupBehaviourTest, ReadsInsideAGroupSeeItsChangesAndTheEndKeepsThemAll) {
    const Values before = {{"Currency", 10}, {"Record", std::string("[1]")}, {"Other", 1.5f}};
    const GroupCase cases[] = {
        {"writes of each kind",
         [](PreferencesStore& s) {
             s.SetInt("Currency", 7);
             s.SetString("Record", "[2]");
             s.SetFloat("Level", 0.5f);
         },
         {{"Currency", 7}, {"Record", std::string("[2]")}, {"Level", 0.5f}, {"Other", 1.5f}}},
        {"a key written twice, then deleted, then written again",
         [](PreferencesStore& s) {
             // The last write decides both value and kind: Wood was an integer twice and ends as
             // the text "three". Currency is deleted and not written again, so the expected map
             // lacks it.
             s.SetInt("Wood", 1);
             s.SetInt("Wood", 2);
             s.DeleteKey("Wood");
             s.DeleteKey("Currency");
             s.SetString("Wood", "three");
         },
         {{"Record", std::string("[1]")}, {"Wood", std::string("three")}, {"Other", 1.5f}}},
        {"a clear, then writes",
         [](PreferencesStore& s) {
             // The clear takes Wood, written in this very group, along with the three starting
             // keys. Level comes after it and is all that remains.
             s.SetInt("Wood", 4);
             s.DeleteAll();
             s.SetInt("Level", 2);
         },
         {{"Level", 2}}},
        {"nested groups",
         [](PreferencesStore& s) {
             s.SetInt("Currency", 1);
             s.BeginGroup();
             s.SetInt("Wood", 2);
             s.BeginGroup();
             s.DeleteKey("Other");
             // An inner end commits nothing. Its true only says that the group has not failed so
             // far.
             EXPECT_TRUE(s.EndGroup());
             EXPECT_TRUE(s.EndGroup());
             s.SetInt("Level", 3);  // still inside the outer group
         },
         {{"Currency", 1}, {"Wood", 2}, {"Record", std::string("[1]")}, {"Level", 3}}},
        {"a group that changes nothing", [](PreferencesStore&) {}, before},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases of one backend share a store, so each begins by clearing it and writing the
        // starting keys outside a group.
        ASSERT_TRUE(_store->DeleteAll());
        for (const auto& [key, value] : before) Put(*_store, key, value);
        _store->BeginGroup();
        c.inside(*_store);
        EXPECT_EQ(Snapshot(*_store, kKeys), c.insideReads) << "inside the group";
        EXPECT_TRUE(_store->EndGroup());
        EXPECT_EQ(Snapshot(*_store, kKeys), c.insideReads) << "after its end";
        Reopen();
        EXPECT_EQ(Snapshot(*_store, kKeys), c.insideReads) << "read back";
    }
    // SetUp cleared the log once, so this covers all cases together.
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The names make a failing run show up as Backends with Sqlite or Memory rather than with an
// index.
INSTANTIATE_TEST_SUITE_P(Backends, SaveGroupBehaviourTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Sqlite" : "Memory"; });

// ---------------------------------------------------------------------------------------------
// The SQLite store: commits, failures and what the file holds meanwhile.

class SqliteGroupTest : public ::testing::Test {
protected:
    // The listener is set after the starting writes and the log is cleared a second time, so
    // neither counts toward what a test measures. ReopenWithFaults calls this again on a file
    // already in use, which is why the store is emptied before the two starting values go in.
    void SetUp() override {
        Log::ClearCapture();
        _store = SqlitePreferencesStore::Open(File());
        ASSERT_NE(_store, nullptr);
        _store->DeleteAll();
        _store->SetInt("Currency", 10);
        _store->SetString("Record", "[1]");
        _store->SetCommitListener([this] { ++_commits; });
        Log::ClearCapture();
    }
    fs::path File() const { return _dir.Path() / "prefs.sqlite"; }
    // The store reads exactly as before the group, and so does its file after a reopen.
    void ExpectUntouched() {
        const Values before = {{"Currency", 10}, {"Record", std::string("[1]")}};
        EXPECT_EQ(Snapshot(*_store, kKeys), before) << "in memory";
        // Whole row maps are compared, so a stray row under a key outside kKeys, such as Poison,
        // fails here too.
        EXPECT_EQ(Outside(File()).Rows(),
                  (std::map<std::string, std::string>{{"Currency", "10"}, {"Record", "[1]"}}))
            << "in the file";
        _store.reset();
        _store = SqlitePreferencesStore::Open(File());
        ASSERT_NE(_store, nullptr);
        EXPECT_EQ(Snapshot(*_store, kKeys), before) << "read back";
    }

    // Reopens the store on a file layer whose journal writes fail once armed.
    void ReopenWithFaults() {
        // The order matters: the store closes before its file layer goes, and SetUp comes last
        // because SQLite picks the file layer when a connection opens.
        _store.reset();
        _faults.reset();  // one file layer at a time: each wraps the default it finds
        _faults = std::make_unique<testsupport::WalWriteFaults>();
        SetUp();
    }

    testsupport::ScratchFolder _dir;
    // Before the store, so that the store's connection closes before its file layer goes.
    std::unique_ptr<testsupport::WalWriteFaults> _faults;
    std::unique_ptr<SqlitePreferencesStore> _store;
    int _commits = 0;
};

TEST_F(SqliteGroupTest, TheListenerHearsEachCommitThatReachedTheFile) {
    struct Case {
        const char* name;
        std::function<void(PreferencesStore&)> run;
        int commits;
    };
    const Case cases[] = {
        {"three single writes",
         [](auto& s) { s.SetInt("a", 1), s.SetInt("b", 2), s.SetInt("c", 3); }, 3},
        {"a delete and a clear outside a group", [](auto& s) { s.DeleteKey("a"), s.DeleteAll(); },
         2},
        {"a group of three writes",
         [](auto& s) {
             s.BeginGroup();
             s.SetInt("a", 1), s.SetInt("b", 2), s.SetInt("c", 3);
             s.EndGroup();
         },
         1},
        {"nested groups",
         [](auto& s) {
             s.BeginGroup();
             s.SetInt("a", 1);
             s.BeginGroup();
             s.SetInt("b", 2);
             s.EndGroup();
             s.DeleteKey("a");
             s.EndGroup();
         },
         1},
        {"a group with only a delete",
         [](auto& s) {
             // Currency already went with the DeleteAll of the second case, so this delete finds
             // no row. A group holding it still counts as one commit.
             s.BeginGroup();
             s.DeleteKey("Currency");
             s.EndGroup();
         },
         1},
        {"an empty group and an empty nested one",
         [](auto& s) {
             // No change was made at either level, so there is nothing to commit and nothing to
             // hear.
             s.BeginGroup();
             s.BeginGroup();
             s.EndGroup();
             s.EndGroup();
         },
         0},
        {"two groups and a write between",
         [](auto& s) {
             // One commit for each group and one for the single write between them make three.
             s.BeginGroup(), s.SetInt("a", 1), s.EndGroup();
             s.SetInt("b", 1);
             s.BeginGroup(), s.SetInt("a", 2), s.EndGroup();
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the count starts afresh. The cases run in order on one store and see the keys that
        // earlier ones left or removed.
        _commits = 0;
        c.run(*_store);
        EXPECT_EQ(_commits, c.commits);
    }
}

TEST_F(SqliteGroupTest, NothingReachesTheFileBeforeTheOutermostEnd) {
    _store->BeginGroup();
    _store->SetInt("Currency", 99);
    _store->BeginGroup();
    _store->SetString("Wood", "5");
    _store->EndGroup();
    // Another reader of the file sees the state before the group: no write has been committed.
    EXPECT_EQ(Outside(File()).Rows(),
              (std::map<std::string, std::string>{{"Currency", "10"}, {"Record", "[1]"}}));
    EXPECT_EQ(_commits, 0);
    EXPECT_TRUE(_store->EndGroup());
    // Rows reads values as text, so the integer 99 compares as "99".
    EXPECT_EQ(Outside(File()).Rows(), (std::map<std::string, std::string>{
                                          {"Currency", "99"}, {"Record", "[1]"}, {"Wood", "5"}}));
    EXPECT_EQ(_commits, 1);
}

TEST_F(SqliteGroupTest, SaveInsideAGroupFlushesOnceTheGroupIsCommitted) {
    _store->BeginGroup();
    // These fifty keys and the two from SetUp make the 52 rows counted below.
    for (int i = 0; i < 50; ++i) _store->SetInt("k" + std::to_string(i), i);
    // Save answers true while nothing is committed yet; its flush has to wait for the outermost
    // end.
    EXPECT_TRUE(_store->Save());
    EXPECT_TRUE(_store->EndGroup());
    // The rows are in the main file itself, not only in the journal: the flush ran after the
    // commit.
    fs::copy_file(File(), _dir.Path() / "copy.sqlite");
    // The copy has no -wal file beside it, so this connection can count only rows that the main
    // file holds.
    sqlite3* copy = nullptr;
    sqlite3_open((_dir.Path() / "copy.sqlite").c_str(), &copy);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(copy, "SELECT count(*) FROM prefs", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 52);
    sqlite3_finalize(count);
    sqlite3_close(copy);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// Each way a group can fail: one error line, every later change of the group refused without
// a line, the end reports the failure, no commit is heard, and memory and file read as before.
TEST_F(SqliteGroupTest, AFailedGroupLeavesTheStoreAsTheFileHoldsIt) {
    struct Case {
        const char* name;
        std::function<void()> spoil;  // runs inside the group, before its end
        const char* lineHas;
        // True when a change inside the group has already failed, so that the inner EndGroup
        // returns false as well. False when only the final commit fails: the inner end then still
        // returns true and the outer one reports the loss.
        bool isLostBeforeItsEnd;
    };
    std::unique_ptr<Outside> locker;
    const Case cases[] = {
        {"the group cannot start: another writer holds the file",
         [&]() {
             // BEGIN IMMEDIATE takes SQLite's write lock without writing anything. Both groups are
             // already open at this point, so the case also shows that the store's transaction
             // starts with the first change and not with BeginGroup.
             locker = std::make_unique<Outside>(File());
             locker->Exec("BEGIN IMMEDIATE");
             EXPECT_FALSE(_store->SetInt("Currency", 1));
             // Closing the connection gives up the lock, yet the next write is refused all the
             // same: a group that is lost stays lost until its outermost end.
             locker.reset();
             EXPECT_FALSE(_store->SetInt("Wood", 2)) << "the group is already lost";
         },
         "could not start a group of writes", true},
        {"a write inside the group fails",
         [&]() {
             // The trigger aborts inserts of the key Poison alone, so earlier writes of the group
             // succeed and one fails on demand. It has to be created before the group's first
             // write, since that write takes the lock this connection needs.
             Outside(File()).Exec(
                 "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Poison' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
             EXPECT_TRUE(_store->SetInt("Currency", 1));
             EXPECT_TRUE(_store->DeleteKey("Record"));
             EXPECT_FALSE(_store->SetInt("Poison", 2));
             // Wood would pass the trigger; it is refused because the group is already lost.
             EXPECT_FALSE(_store->SetInt("Wood", 3));
         },
         "'Poison' could not be saved", true},
        {"a clear inside the group, then a failed write",
         [&]() {
             Outside(File()).Exec(
                 "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Poison' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
             EXPECT_TRUE(_store->SetInt("Wood", 1));
             // The rollback now has to bring back the two starting rows that the clear removed, in
             // memory as well as in the file.
             EXPECT_TRUE(_store->DeleteAll());
             EXPECT_TRUE(_store->SetInt("Currency", 2));
             EXPECT_FALSE(_store->SetInt("Poison", 2));
         },
         "'Poison' could not be saved", true},
        {"the commit fails: the disk refuses the journal",
         [&]() {
             EXPECT_TRUE(_store->SetInt("Currency", 1));
             EXPECT_TRUE(_store->SetString("Record", "[1,2]"));
             EXPECT_TRUE(_store->DeleteKey("Record"));
             EXPECT_TRUE(_store->SetInt("Wood", 3));
             // Armed after the last change, so the four changes above succeed and the commit is
             // the step that meets the refusal.
             _faults->Arm(true);
         },
         "could not commit a group of writes", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReopenWithFaults();
        Outside(File()).Exec("DROP TRIGGER IF EXISTS refuse");
        _commits = 0;
        // Two levels let the inner end be checked apart from the outer one, which alone commits.
        _store->BeginGroup();
        _store->BeginGroup();
        c.spoil();
        EXPECT_EQ(_store->EndGroup(), !c.isLostBeforeItsEnd) << "the inner end";
        EXPECT_FALSE(_store->EndGroup());
        // Disarmed before ExpectUntouched and the writes that follow, which need a working
        // journal.
        _faults->Arm(false);
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
        EXPECT_TRUE(Log::Contains(c.lineHas, LogLevel::Error));
        EXPECT_TRUE(Log::Contains(File().string(), LogLevel::Error));
        EXPECT_EQ(_commits, 0);
        Outside(File()).Exec("DROP TRIGGER IF EXISTS refuse");
        ExpectUntouched();
        // The store works on afterwards, in and out of groups.
        EXPECT_TRUE(_store->SetInt("Wood", 4));
        _store->BeginGroup();
        EXPECT_TRUE(_store->SetInt("Level", 5));
        EXPECT_TRUE(_store->EndGroup());
        EXPECT_EQ(Outside(File()).Rows().at("Level"), "5");
    }
}

TEST_F(SqliteGroupTest, ClosingInsideAGroupSavesNoneOfItAndSaysSo) {
    _store->BeginGroup();
    _store->SetInt("Currency", 1);
    _store->DeleteKey("Record");
    // The store goes while its group is open. No EndGroup is left to return false, so the log line
    // is the only report of the loss.
    _store.reset();
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("closed inside a group of writes", LogLevel::Error));
    // ExpectUntouched reads through _store before it reopens the file, so it needs an open store
    // to start with.
    _store = SqlitePreferencesStore::Open(File());
    ExpectUntouched();
}

TEST_F(SqliteGroupTest, AFailedSingleWriteChangesNothing) {
    ReopenWithFaults();
    _faults->Arm(true);
    EXPECT_FALSE(_store->SetInt("Currency", 1));
    EXPECT_FALSE(_store->DeleteKey("Record"));
    _faults->Arm(false);
    // Confirms that the armed layer did refuse writes while the two changes above failed.
    EXPECT_GT(_faults->RefusedCount(), 0);
    // Without a group each change is a transaction of its own, so two refused changes give two
    // lines, where a failed group gives one.
    EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
    EXPECT_EQ(_commits, 0);
    ExpectUntouched();
}

// SaveGroup holds the installed store's writes together for its scope.
TEST_F(SqliteGroupTest, SaveGroupCommitsWhenItsOutermostScopeEnds) {
    engine::Runtime runtime;
    // Taken before Install, which moves the store out and leaves _store null. The test works
    // through this pointer from here on.
    SqlitePreferencesStore* store = _store.get();
    // Replaces the listener from SetUp: a single commit below is counted once, not twice.
    store->SetCommitListener([this] { ++_commits; });
    engine::Preferences::Install(std::move(_store));
    {
        engine::SaveGroup outer;
        store->SetInt("Currency", 3);
        {
            engine::SaveGroup inner;
            store->SetInt("Wood", 4);
        }
        EXPECT_EQ(Outside(File()).Rows().count("Wood"), 0u);
    }
    EXPECT_EQ(_commits, 1);
    EXPECT_EQ(Outside(File()).Rows().at("Wood"), "4");
    {
        engine::SaveGroup group;
        store->SetInt("Currency", 5);
        EXPECT_TRUE(group.End());
        EXPECT_TRUE(group.End()) << "a second end changes nothing";
    }
    // The destructor at the end of the scope adds no commit after End has run: the count goes from
    // 1 to 2, not to 3.
    EXPECT_EQ(_commits, 2);
    EXPECT_EQ(Outside(File()).Rows().at("Currency"), "5");
    Outside(File()).Exec(
        "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Poison' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        engine::SaveGroup group;
        store->SetInt("Currency", 6);
        // The result is not looked at here; the refusal comes out through End.
        store->SetInt("Poison", 1);
        EXPECT_FALSE(group.End());
        EXPECT_FALSE(group.End()) << "a second end gives the same answer";
    }
    EXPECT_EQ(_commits, 2);
    // Currency was set to 6 in the same group as the refused key, so it falls back to the 5 of the
    // last commit.
    EXPECT_EQ(store->GetInt("Currency"), 5);
    EXPECT_EQ(Outside(File()).Rows().at("Currency"), "5");
}

}  // namespace
