/*
 * Checks that preference stores keep integers, floats and texts under string keys. The
 * parameterized fixture runs the same tests on the memory store and the SQLite store; the later
 * tests damage, lock or copy the SQLite file through raw byte writes and a separate database
 * connection. Stores are closed by scope or reset where a test needs the file complete or wants to
 * read it afresh. Log messages are part of what is promised, so tests clear the shared capture
 * before the step whose messages they count.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/MemoryPreferencesStore.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "tests/data/RawStoreFile.h"
#include "tests/support/ScratchFolder.h"

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PreferencesStore;
using engine::SqlitePreferencesStore;

namespace {

using RawDb = testsupport::RawStoreFile;

using TempDir = testsupport::ScratchFolder;

// Binary mode keeps the bytes exact. A file that cannot be opened gives an empty string, so a
// missing file shows up as a failed comparison.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole content but leaves neighbouring files such as a -wal journal alone.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Compares the file name alone, not the folder part. The directory order is unspecified, so
// callers sort the result or expect a single entry.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// Files moved aside as damaged stores, without their journals.
std::vector<fs::path> MovedMainFiles(const fs::path& dir) {
    std::vector<fs::path> moved = FilesStartingWith(dir, "prefs.sqlite.corrupt-");
    // A journal moved along with its store has the same name plus a suffix, and would otherwise
    // count as a second damaged store.
    std::erase_if(moved, [](const fs::path& p) {
        return p.string().ends_with("-wal") || p.string().ends_with("-shm");
    });
    return moved;
}

// ---------------------------------------------------------------------------------------------
// The same behaviour from both stores. Reopen() closes and reopens the SQLite file, so every
// check after it is also a check of what reached the disk; the memory store keeps its object.

struct Backend {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    bool isPersistent;
};

// SetUp goes through Reopen, so the first opening and later ones share one path. If that opening
// fails, the fatal assertion keeps the test body from running.
class PreferencesStoreTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Log::ClearCapture();
        Reopen();
    }

    void Reopen() {
        if (!GetParam().isPersistent) {
            // Created once and then kept: a new memory store would have lost the values that the
            // checks after Reopen look for.
            if (!_store) _store = std::make_unique<engine::MemoryPreferencesStore>();
            return;
        }
        // Closes the old connection before the new one opens; assigning directly would open the
        // second while the first still held the file.
        _store.reset();
        _store = SqlitePreferencesStore::Open(_dir.Path() / "prefs.sqlite");
        ASSERT_NE(_store, nullptr);
    }

    // The reference is valid only until the next Reopen, which may destroy the store, so tests
    // call this anew for each access.
    PreferencesStore& Store() { return *_store; }

    TempDir _dir;
    // Declared after _dir and therefore destroyed before it, so the database is closed before its
    // folder object goes away.
    std::unique_ptr<PreferencesStore> _store;
};

TEST_P(PreferencesStoreTest, EachKindRoundTrips) {
    const std::vector<int32_t> ints = {0, 1, -1, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()};
    // These are values that a detour through text or a careless conversion would change: negative
    // zero, a subnormal, the largest float and both infinities.
    const std::vector<float> floats = {0.0f,
                                       -0.0f,
                                       0.1f,
                                       -1.5e-42f /* subnormal */,
                                       std::numeric_limits<float>::max(),
                                       std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity()};
    // The explicit length of 10 keeps the zero byte inside the text; without it the string would
    // end after "nul".
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "{\"items\":[{\"id\":3,\"count\":2}]}",
                                            std::string("nul\0inside", 10),
                                            "żółw 🐢 海",
                                            std::string(100000, 'x')};
    for (size_t i = 0; i < ints.size(); ++i) Store().SetInt("int" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i)
        Store().SetFloat("float" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < texts.size(); ++i)
        Store().SetString("text" + std::to_string(i), texts[i]);
    // Kept out of the table because NaN is not equal to itself and needs isnan. SQLite also stores
    // a bound NaN as NULL, so this value could easily come back as absent.
    Store().SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    // The first pass reads what was just set and the second reads it after Reopen. The defaults 42
    // and "def" are not among the stored values, so a lost key cannot pass for a kept one.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "as written" : "after reopening");
        for (size_t i = 0; i < ints.size(); ++i) {
            EXPECT_EQ(Store().GetInt("int" + std::to_string(i), 42), ints[i]);
        }
        for (size_t i = 0; i < floats.size(); ++i) {
            float read = Store().GetFloat("float" + std::to_string(i), 42.0f);
            EXPECT_EQ(read, floats[i]);
            // -0.0f == 0.0f is true, so the sign has to be compared separately.
            EXPECT_EQ(std::signbit(read), std::signbit(floats[i])) << i;
        }
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(Store().GetString("text" + std::to_string(i), "def"), texts[i]);
        }
        EXPECT_TRUE(std::isnan(Store().GetFloat("nan", 42.0f)));
        EXPECT_TRUE(Store().HasKey("nan"));
        Reopen();
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
}

TEST_P(PreferencesStoreTest, AbsentKeysReadAsTheGivenDefault) {
    Store().SetInt("present", 5);
    // Without a default argument the reads fall back to 0, 0.0f and an empty text.
    EXPECT_EQ(Store().GetInt("absent"), 0);
    EXPECT_EQ(Store().GetInt("absent", -1), -1);
    EXPECT_EQ(Store().GetFloat("absent"), 0.0f);
    EXPECT_EQ(Store().GetFloat("absent", -1.0f), -1.0f);
    EXPECT_EQ(Store().GetString("absent"), "");
    EXPECT_EQ(Store().GetString("absent", "fallback"), "fallback");
    EXPECT_FALSE(Store().HasKey("absent"));
    EXPECT_FALSE(Store().HasKey("Present"));  // keys are case sensitive
}

TEST_P(PreferencesStoreTest, SettingAnotherKindReplacesTheValue) {
    struct Case {
        const char* name;
        // Both steps write the same key k, so the second must take the place of the first whatever
        // its kind.
        std::function<void(PreferencesStore&)> first, second;
        int32_t intRead;
        float floatRead;
        std::string textRead;
    };
    // Reads use the defaults 7, 7.5 and "def": a read of the wrong kind shows its default.
    const Case cases[] = {
        {"int then float", [](auto& s) { s.SetInt("k", 3); },
         [](auto& s) { s.SetFloat("k", 2.5f); }, 7, 2.5f, "def"},
        {"float then text", [](auto& s) { s.SetFloat("k", 2.5f); },
         [](auto& s) { s.SetString("k", "3"); }, 7, 7.5f, "3"},
        {"text then int", [](auto& s) { s.SetString("k", "x"); }, [](auto& s) { s.SetInt("k", 9); },
         9, 7.5f, "def"},
        {"int then int", [](auto& s) { s.SetInt("k", 1); }, [](auto& s) { s.SetInt("k", 2); }, 2,
         7.5f, "def"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store and one key, so the value left by the case before must go
        // first.
        Store().DeleteAll();
        c.first(Store());
        c.second(Store());
        // The second pass shows that the kind, and not just the value, outlives a reopening.
        for (int pass = 0; pass < 2; ++pass) {
            EXPECT_TRUE(Store().HasKey("k"));
            EXPECT_EQ(Store().GetInt("k", 7), c.intRead);
            EXPECT_EQ(Store().GetFloat("k", 7.5f), c.floatRead);
            EXPECT_EQ(Store().GetString("k", "def"), c.textRead);
            Reopen();
        }
    }
}

TEST_P(PreferencesStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
    Store().SetInt("Currency", 100);
    Store().SetFloat("BlackoutFadeOutDelay", 0.5f);
    Store().SetString("BlackoutString", "Day 2");

    EXPECT_TRUE(Store().DeleteKey("Currency"));
    // Deleting a key that does not exist counts as success, because the key is absent afterwards
    // either way.
    EXPECT_TRUE(Store().DeleteKey("never written"));
    Reopen();
    EXPECT_FALSE(Store().HasKey("Currency"));
    EXPECT_EQ(Store().GetInt("Currency", -1), -1);
    EXPECT_EQ(Store().GetFloat("BlackoutFadeOutDelay"), 0.5f);
    EXPECT_EQ(Store().GetString("BlackoutString"), "Day 2");

    EXPECT_TRUE(Store().DeleteAll());
    Reopen();
    for (const char* key : {"Currency", "BlackoutFadeOutDelay", "BlackoutString"}) {
        // Checks each key by name, so a failure tells which kind of value outlived the clearing.
        EXPECT_FALSE(Store().HasKey(key)) << key;
    }
    // The store keeps working after being cleared.
    EXPECT_TRUE(Store().SetInt("Currency", 3));
    EXPECT_TRUE(Store().Save());
    Reopen();
    EXPECT_EQ(Store().GetInt("Currency"), 3);
}

TEST_P(PreferencesStoreTest, KeysListsEveryStoredKeySorted) {
    EXPECT_TRUE(Store().Keys().empty());
    Store().SetString("b", "x");
    Store().SetInt("a", 1);
    Store().SetFloat("c", 2.0f);
    // Deleted again before listing, so b must not show up although it was written first.
    Store().DeleteKey("b");
    Store().SetInt("B", 3);
    Reopen();
    // The order is by byte value, so the capital B (66) comes before a (97). B and b are different
    // keys, and deleting b leaves B in place.
    EXPECT_EQ(Store().Keys(), (std::vector<std::string>{"B", "a", "c"}));
}

TEST_P(PreferencesStoreTest, OddKeysAreKeptApartAndIntact) {
    // Keys are data, never SQL: each of these must be stored under exactly its own text.
    const std::vector<std::string> keys = {
        "",
        "'",
        "\"",
        "''",
        "it's",
        "key\"; DROP TABLE prefs; --",
        "x' OR '1'='1",
        "%s%n",
        "?1",
        "line\nbreak\ttab",
        std::string("a\0b", 3),
        "a",
        "A",
        "(1, 2)_Tile",
        "(12, 0)_Tile",
        "ключ",
        "貝殻🐚",
        std::string(5000, 'k'),
    };
    // Each key gets its own number, starting from 1. Two keys that ran together would leave one of
    // them with the other's number, and a missing one would read as -1.
    for (size_t i = 0; i < keys.size(); ++i) Store().SetInt(keys[i], static_cast<int32_t>(i) + 1);
    Store().SetString("prefs", "a key named like the table");
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(Store().GetInt(keys[i], -1), static_cast<int32_t>(i) + 1) << "key #" << i;
        }
        EXPECT_EQ(Store().GetString("prefs"), "a key named like the table");
        // Zero bytes count as part of a key. A store that passed keys as zero-terminated text
        // would treat "a\0" and "a\0b" as plain "a".
        EXPECT_FALSE(Store().HasKey(std::string("a\0", 2)));  // neither "a" nor "a\0b"
        Reopen();
    }
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// Runs each TEST_P above once for either backend; the lambda puts Memory or Sqlite in the test
// names instead of an index.
INSTANTIATE_TEST_SUITE_P(Backends, PreferencesStoreTest,
                         ::testing::Values(Backend{"Memory", false}, Backend{"Sqlite", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What only the file store does.

class SqliteStoreTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    // Only names the path. The file does not exist until a test opens a store there or writes
    // bytes to it.
    fs::path File() const { return _dir.Path() / "prefs.sqlite"; }
    TempDir _dir;
};

TEST_F(SqliteStoreTest, OpenCreatesMissingFolders) {
    fs::path file = _dir.Path() / "a" / "b" / "prefs.sqlite";
    {
        // The inner scope closes this store, so the second opening reads the value from the file.
        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_TRUE(store->SetInt("Sound", 0));
    }
    EXPECT_TRUE(fs::is_regular_file(file));
    auto store = SqlitePreferencesStore::Open(file);
    ASSERT_NE(store, nullptr);
    // The default 1 differs from the stored 0, so an empty new store would be noticed.
    EXPECT_EQ(store->GetInt("Sound", 1), 0);
}

TEST_F(SqliteStoreTest, UnreadableFilesAreMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Leaves the bad file in place and returns the bytes it must keep after being moved.
        std::function<std::string(const fs::path&)> spoil;
    };
    auto damagedPages = [](const fs::path& file) {
        {
            // 400 values of 200 bytes take up at least 80000 bytes, so the table spreads well
            // beyond the first page. The store closes at the end of this scope, which lets SQLite
            // bring the journal into the main file before its bytes are read.
            auto store = SqlitePreferencesStore::Open(file);
            for (int i = 0; i < 400; ++i)
                store->SetString("k" + std::to_string(i), std::string(200, 'v'));
        }
        std::string bytes = ReadBytes(file);
        // Page 1 (the schema) stays valid; the table's pages become noise.
        for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 131 + 7);
        WriteBytes(file, bytes);
        return bytes;
    };
    const Case cases[] = {
        {"random bytes",
         [](const fs::path& file) {
             // A fixed seed gives the same bytes in each run.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             WriteBytes(file, bytes);
             // A journal that belongs to the bad file must move along with it; left in place, it
             // would lie next to the fresh store under the name SQLite looks for.
             WriteBytes(fs::path(file.string() + "-wal"), "stale journal");
             return bytes;
         }},
        {"short text",
         [](const fs::path& file) {
             WriteBytes(file, "Currency=100\n");
             return std::string("Currency=100\n");
         }},
        {"damaged pages", damagedPages},
        {"another program's table of that name",
         [](const fs::path& file) {
             { RawDb(file).Exec("CREATE TABLE prefs(name TEXT, data BLOB)"); }
             return ReadBytes(file);
         }},
        {"another program's database",
         [](const fs::path& file) {
             { RawDb(file).Exec("CREATE TABLE scores(name TEXT, points INTEGER)"); }
             return ReadBytes(file);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so that files moved aside earlier do not disturb the count
        // below.
        TempDir dir;
        fs::path file = dir.Path() / "prefs.sqlite";
        Log::ClearCapture();
        std::string bytes = c.spoil(file);
        // Has to be noted before Open, which moves the journal away and may create a new one under
        // the same name.
        bool hadJournal = fs::exists(file.string() + "-wal");

        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        std::vector<fs::path> moved = MovedMainFiles(dir.Path());
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(ReadBytes(moved[0]), bytes);
        // Only the length is compared, since the time is not known here: 21 characters of fixed
        // text and 15 for date and time make 36. A longer name would mean that a suffix was added.
        EXPECT_TRUE(moved[0].filename().string().size() ==
                    std::string("prefs.sqlite.corrupt-YYYYMMDD-HHMMSS").size())
            << moved[0];
        if (hadJournal) {
            EXPECT_EQ(ReadBytes(moved[0].string() + "-wal"), "stale journal");
        }
        // Moving a file aside is a warning and not an error, and one message must name both the
        // old and the new place.
        EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(Log::Contains(file.string(), LogLevel::Warning));
        EXPECT_TRUE(Log::Contains(moved[0].string(), LogLevel::Warning));

        // k0 is one of the rows written before the pages were damaged; the fresh store must start
        // without it.
        EXPECT_FALSE(store->HasKey("k0"));
        EXPECT_TRUE(store->SetInt("Currency", 12));
        // Closing and opening again shows that the replacement is itself a valid store that keeps
        // its values.
        store.reset();
        store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Currency"), 12);
        EXPECT_EQ(MovedMainFiles(dir.Path()), moved) << "the fresh store was moved aside too";
    }
}

TEST_F(SqliteStoreTest, SecondDamagedFileInTheSameSecondGetsItsOwnName) {
    for (const char* junk : {"first junk", "second junk"}) {
        // Both rounds normally fall within the same second, so a name made from the time alone
        // would be the same twice and one file would be lost.
        WriteBytes(File(), junk);
        // The returned store is a temporary and is closed by the end of this statement, before its
        // files are removed below.
        ASSERT_NE(SqlitePreferencesStore::Open(File()), nullptr);
        fs::remove(File());
        // Removing a file that is absent is no error, so it does not matter whether closing the
        // store has already deleted its journals.
        fs::remove(File().string() + "-wal");
        fs::remove(File().string() + "-shm");
    }
    std::vector<std::string> contents;
    for (const fs::path& p : FilesStartingWith(_dir.Path(), "prefs.sqlite.corrupt-")) {
        contents.push_back(ReadBytes(p));
    }
    // Sorted because the directory may list the two files in either order.
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first junk", "second junk"}));
}

TEST_F(SqliteStoreTest, UnreadableValueIsKeptAsideAndReadsAsAbsentWithAnErrorNamingTheKey) {
    {
        auto store = SqlitePreferencesStore::Open(File());
        store->SetInt("Currency", 100);
        store->SetInt("Music", 1);
    }
    {
        // Edits the table directly, since the store's own setters could not write such rows: a
        // text under an integer key, a number above the int32_t maximum of 2147483647, and a row
        // of kind 17. The scope closes this connection before the store opens.
        RawDb raw(File());
        raw.Exec("UPDATE prefs SET value = 'lots' WHERE key = 'Currency'");
        raw.Exec("INSERT INTO prefs(key, kind, value) VALUES('Huge', 0, 9999999999)");
        raw.Exec("INSERT INTO prefs(key, kind, value) VALUES('Alien', 17, 1)");
    }
    auto store = SqlitePreferencesStore::Open(File());
    ASSERT_NE(store, nullptr);
    for (const char* key : {"Currency", "Huge", "Alien"}) {
        // The default -5 occurs in none of the rows, so getting it back means that the bad value
        // was not returned in some converted form.
        EXPECT_EQ(store->GetInt(key, -5), -5) << key;
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(Log::Contains(std::string("'") + key + "'", LogLevel::Error)) << key;
        EXPECT_TRUE(store->HasKey(std::string(key) + "_Unreadable")) << key;
    }
    // The value kept aside gets a kind that can hold it: the text stays a text, 9999999999 is too
    // large for an integer and becomes a text, and the 1 of Alien fits an integer.
    EXPECT_EQ(store->GetString("Currency_Unreadable"), "lots");
    EXPECT_EQ(store->GetString("Huge_Unreadable"), "9999999999");
    EXPECT_EQ(store->GetInt("Alien_Unreadable"), 1);
    // A sound row next to the bad ones is left as it was.
    EXPECT_EQ(store->GetInt("Music"), 1);
    // Writing the key again repairs it.
    EXPECT_TRUE(store->SetInt("Currency", 5));
    store.reset();
    // Cleared after closing and before opening, so the count below covers only the second launch.
    // Huge and Alien were not written again, so no error also means that their bad rows are not
    // met a second time.
    Log::ClearCapture();
    store = SqlitePreferencesStore::Open(File());
    EXPECT_EQ(store->GetInt("Currency"), 5);
    EXPECT_EQ(store->GetString("Currency_Unreadable"), "lots");
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "kept aside once, not at every launch";
}

TEST_F(SqliteStoreTest, FailedWritesAreReportedAndChangeNothing) {
    auto store = SqlitePreferencesStore::Open(File());
    ASSERT_NE(store, nullptr);
    store->SetInt("Currency", 100);
    store->SetString("Inventory", "[]");
    {
        // Another writer holding the file's write lock makes every change fail.
        RawDb other(File());
        // Takes the write lock at once, without waiting for a first change. In WAL mode readers
        // can continue meanwhile, which the reads below depend on.
        ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
        Log::ClearCapture();
        EXPECT_FALSE(store->SetInt("Currency", 70));
        EXPECT_FALSE(store->SetFloat("NewKey", 1.0f));
        EXPECT_FALSE(store->DeleteKey("Inventory"));
        EXPECT_FALSE(store->DeleteAll());
        // One error for each of the four refused calls: two sets, one delete and the clearing.
        EXPECT_EQ(Log::Count(LogLevel::Error), 4u);
        EXPECT_TRUE(Log::Contains("'Currency'", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("'NewKey'", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("'Inventory'", LogLevel::Error));

        // Read while the lock is still held: a refused change must not show up in this store's
        // answers, not even until the next opening.
        EXPECT_EQ(store->GetInt("Currency"), 100);
        EXPECT_FALSE(store->HasKey("NewKey"));
        EXPECT_EQ(store->GetString("Inventory"), "[]");
        // Gives the lock back, so the next write must succeed on the same store without reopening
        // it.
        other.Exec("ROLLBACK");
    }
    EXPECT_TRUE(store->SetInt("Music", 0));
    store.reset();
    // The same checks on a new store show that the refused changes did not reach the file later
    // either.
    store = SqlitePreferencesStore::Open(File());
    EXPECT_EQ(store->GetInt("Currency"), 100);
    EXPECT_FALSE(store->HasKey("NewKey"));
    EXPECT_EQ(store->GetString("Inventory"), "[]");
    EXPECT_EQ(store->GetInt("Music", 1), 0);
}

TEST_F(SqliteStoreTest, SaveMovesEverythingIntoTheMainFile) {
    // Stays open through the whole test, because closing the last connection would checkpoint by
    // itself and hide whether Save did.
    auto store = SqlitePreferencesStore::Open(File());
    for (int i = 0; i < 50; ++i) store->SetInt("k" + std::to_string(i), i);
    // Until a checkpoint the rows live in the WAL; a copy of the main file alone lacks them.
    fs::copy_file(File(), _dir.Path() / "before.sqlite");
    EXPECT_NE(RawDb(_dir.Path() / "before.sqlite").Number("SELECT count(*) FROM prefs"), 50);

    // Copying makes sense only after a successful Save, so a failure ends the test here.
    ASSERT_TRUE(store->Save());
    fs::copy_file(File(), _dir.Path() / "after.sqlite");
    EXPECT_EQ(RawDb(_dir.Path() / "after.sqlite").Number("SELECT count(*) FROM prefs"), 50);
}

TEST_F(SqliteStoreTest, OpenRefusesPlacesWhereNoFileCanBe) {
    // Sets up two obstacles: a plain file where the parent folder should be, and a folder where
    // the database file should be.
    WriteBytes(_dir.Path() / "plainfile", "x");
    fs::create_directories(_dir.Path() / "folder" / "prefs.sqlite");
    const fs::path places[] = {_dir.Path() / "plainfile" / "prefs.sqlite",
                               _dir.Path() / "folder" / "prefs.sqlite"};
    for (const fs::path& place : places) {
        Log::ClearCapture();
        // Unlike a damaged file, such a place is not moved aside to make room; the caller gets
        // null and has to cope without a store.
        EXPECT_EQ(SqlitePreferencesStore::Open(place), nullptr) << place;
        EXPECT_EQ(Log::Count(LogLevel::Error), 1u) << place;
        EXPECT_TRUE(Log::Contains(place.parent_path().string(), LogLevel::Error)) << place;
    }
    // Both obstacles must still be there, unchanged, after the failed openings.
    EXPECT_EQ(ReadBytes(_dir.Path() / "plainfile"), "x");
    EXPECT_TRUE(fs::is_directory(_dir.Path() / "folder" / "prefs.sqlite"));
}

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        // Copied into a string because the pointer from getenv may become invalid as soon as the
        // variable is changed.
        if (const char* old = getenv(name)) _old = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset before is unset again, not left with some value.
    ~ScopedEnv() { _old ? setenv(_name, _old->c_str(), 1) : unsetenv(_name); }

private:
    // Only the pointer is kept, so the name must outlive the object; the literals used below do.
    const char* _name;
    std::optional<std::string> _old;
};

// A given data folder wins over both variables and holds the file directly, while the other two
// choices add a folder of their own. A relative XDG_DATA_HOME is passed over: relative/xdg with
// HOME at /home/p gives a path under /home/p/.local/share.
TEST(SqliteStoreDefaultPath, FollowsDataDirThenXdgThenHome) {
    struct Case {
        std::optional<fs::path> dataDir;
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {fs::path("/games/data"), "/xdg", "/home/p", "/games/data/prefs.sqlite"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/tidehold/prefs.sqlite"},
        {std::nullopt, "", "/home/p", "/home/p/.local/share/tidehold/prefs.sqlite"},
        {std::nullopt, nullptr, "/home/p", "/home/p/.local/share/tidehold/prefs.sqlite"},
        {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/tidehold/prefs.sqlite"},
    };
    for (const Case& c : cases) {
        // Both variables are set for each case and restored at the end of its round, so no case
        // depends on the machine's settings or on the case before.
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(SqlitePreferencesStore::DefaultPath(c.dataDir), c.expected)
            << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
