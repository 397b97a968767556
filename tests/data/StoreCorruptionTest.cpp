/*
 * Damages a SQLite preferences file from outside the store, then opens it and checks which values
 * survive, where a damaged one is kept and what the log says. Values go in through a store that is
 * closed before a raw connection or a byte write spoils the file, and opening it again is the step
 * that has to find the damage. One test spoils single rows, one whole files, one compares stored
 * checksums with a CRC-32 computed here, and one flips random bits. The row and file tests open
 * the store a second time, because a repair has to be reported once and not at each launch.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/SqlitePreferencesStore.h"
#include "tests/data/RawStoreFile.h"
#include "tests/support/ScratchFolder.h"

// Hand-made damage to a store's file, row by row and to the file as a whole: what is kept
// aside and under which key, the one line that says so, and that every other key is intact.

namespace fs = std::filesystem;
using engine::Log;
using engine::LogLevel;
using engine::PreferencesStore;
using engine::PreferenceValue;
using engine::SqlitePreferencesStore;

namespace {

using RawDb = testsupport::RawStoreFile;

using Values = std::map<std::string, PreferenceValue>;

// Replaces the whole file. Binary mode keeps the bytes as given, and the stream closes on return,
// so the caller can open the file at once.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// What the game typically holds: a counter, a setting, a float and a record.
const Values kSaved = {
    {"Currency", 100},
    {"Music", 1},
    {"LastSavedWaveTimer", 12.5f},
    {"SavedInventoryJSON", std::string("{\"items\":[{\"id\":3,\"count\":2}]}")},
};

// The setter decides the kind saved in the row: 0 for an integer, 1 for a float, 2 for text. The
// damage cases build on this when they change a kind or put a value of another type under it.
void Put(PreferencesStore& store, const std::string& key, const PreferenceValue& value) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        store.SetInt(key, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        store.SetFloat(key, *f);
    } else {
        store.SetString(key, std::get<std::string>(value));
    }
}

// Every key the store holds among those named.
Values Read(const PreferencesStore& store, const std::vector<std::string>& keys) {
    // Absent keys leave no entry, so comparing with an expected map also proves that a key is
    // gone.
    Values values;
    for (const std::string& key : keys) {
        if (auto value = store.Get(key)) values.emplace(key, *value);
    }
    return values;
}

std::vector<std::string> KeysOf(const Values& values) {
    std::vector<std::string> keys;
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
}

class StoreCorruptionTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearCapture(); }
    fs::path File() const { return _dir.Path() / "prefs.sqlite"; }
    std::unique_ptr<SqlitePreferencesStore> Open() {
        Log::ClearCapture();
        return SqlitePreferencesStore::Open(File());
    }
    testsupport::ScratchFolder _dir;
};

struct RowCase {
    const char* name;
    Values extra;     // saved along with kSaved, through the store
    std::string sql;  // the damage, done from outside
    // The key as it stands after the damage, which is Currencz where the case renames the row.
    std::string badKey;
    std::string fault;     // in the error line
    std::string asideKey;  // where its value is kept (empty: it stays under badKey)
    // What the copy reads as, which may be of another kind than the row claimed.
    PreferenceValue asideValue;
};

TEST_F(StoreCorruptionTest, ABadRowIsKeptAsideOnceAndTheRestIsIntact) {
    const std::string inventory = std::get<std::string>(kSaved.at("SavedInventoryJSON"));
    // The expected values show how a copy gets its kind. An integer within 32 bits stays an
    // integer and 2.5 becomes a float, whatever the row's kind said. A number that fits neither is
    // kept as text: 4294967297 is 2^32 + 1, and cut to 32 bits it would read as 1. A blob is kept
    // as the text of its bytes, and NULL as an empty text.
    const RowCase cases[] = {
        {"kind flipped from integer to float",
         {},
         "UPDATE prefs SET kind = 1 WHERE key = 'Currency'",
         "Currency",
         "has kind float but holds an integer",
         "Currency_Unreadable",
         100},
        {"kind flipped to an unknown number",
         {},
         "UPDATE prefs SET kind = 4 WHERE key = 'Currency'",
         "Currency",
         "has the unknown kind 4",
         "Currency_Unreadable",
         100},
        {"kind that is not a number",
         {},
         "UPDATE prefs SET kind = 'x' WHERE key = 'Music'",
         "Music",
         "has a kind that is not a number",
         "Music_Unreadable",
         1},
        {"integer kind holding text",
         {},
         "UPDATE prefs SET value = 'lots' WHERE key = 'Currency'",
         "Currency",
         "has kind integer but holds text",
         "Currency_Unreadable",
         std::string("lots")},
        {"integer kind holding a fraction",
         {},
         "UPDATE prefs SET value = 2.5 WHERE key = 'Currency'",
         "Currency",
         "has kind integer but holds a fractional number",
         "Currency_Unreadable",
         2.5f},
        {"text kind holding a blob",
         {},
         "UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'SavedInventoryJSON'",
         "SavedInventoryJSON",
         "has kind text but holds a blob",
         "SavedInventoryJSON_Unreadable",
         inventory},
        {"text kind holding nothing",
         {},
         "UPDATE prefs SET value = NULL WHERE key = 'SavedInventoryJSON'",
         "SavedInventoryJSON",
         "has kind text but holds nothing",
         "SavedInventoryJSON_Unreadable",
         std::string()},
        {"integer outside 32 bits",
         {},
         "UPDATE prefs SET value = 4294967297 WHERE key = 'Currency'",
         "Currency",
         "holds 4294967297, outside 32 bits",
         "Currency_Unreadable",
         std::string("4294967297")},
        {"float outside the float range",
         {},
         "UPDATE prefs SET value = 1e300 WHERE key = 'LastSavedWaveTimer'",
         "LastSavedWaveTimer",
         "outside the float range",
         "LastSavedWaveTimer_Unreadable",
         std::string("1.0000000000000001e+300")},
        {"value changed, checksum not",
         {},
         "UPDATE prefs SET value = 101 WHERE key = 'Currency'",
         "Currency",
         "fails its checksum",
         "Currency_Unreadable",
         101},
        {"record text changed, checksum not",
         {},
         "UPDATE prefs SET value = replace(value, '2', '9') WHERE key = 'SavedInventoryJSON'",
         "SavedInventoryJSON",
         "fails its checksum",
         "SavedInventoryJSON_Unreadable",
         std::string("{\"items\":[{\"id\":3,\"count\":9}]}")},
        {"float changed, checksum not",
         {},
         "UPDATE prefs SET value = 13.5 WHERE key = 'LastSavedWaveTimer'",
         "LastSavedWaveTimer",
         "fails its checksum",
         "LastSavedWaveTimer_Unreadable",
         13.5f},
        {"key changed, checksum not",
         {},
         "UPDATE prefs SET key = 'Currencz' WHERE key = 'Currency'",
         "Currencz",
         "fails its checksum",
         "Currencz_Unreadable",
         100},
        {"checksum changed",
         {},
         "UPDATE prefs SET crc = (crc + 1) % 4294967296 WHERE key = 'Music'",
         "Music",
         "fails its checksum",
         "Music_Unreadable",
         1},
        {"checksum of another type",
         {},
         "UPDATE prefs SET crc = 'abc' WHERE key = 'Music'",
         "Music",
         "fails its checksum",
         "Music_Unreadable",
         1},
        {"checksum missing",
         {},
         "UPDATE prefs SET crc = NULL WHERE key = 'Music'",
         "Music",
         "has no checksum",
         "Music_Unreadable",
         1},
        {"the same value is already kept aside",
         {{"Currency_Unreadable", 101}},
         "UPDATE prefs SET value = 101 WHERE key = 'Currency'",
         "Currency",
         "was already kept as 'Currency_Unreadable'",
         "Currency_Unreadable",
         101},
        {"another value is already kept aside",
         {{"Currency_Unreadable", 7}, {"Currency_Unreadable2", 8}},
         "UPDATE prefs SET value = 101 WHERE key = 'Currency'",
         "Currency",
         "is kept as 'Currency_Unreadable3'",
         "Currency_Unreadable3",
         101},
        {"a kept-aside copy is itself damaged",
         {{"Currency_Unreadable", 7}},
         "UPDATE prefs SET value = 9 WHERE key = 'Currency_Unreadable'",
         "Currency_Unreadable",
         "itself a kept-aside copy and stays as found",
         "",
         9},
        {"a numbered kept-aside copy holding the wrong kind",
         {{"Currency_Unreadable2", 7}},
         "UPDATE prefs SET kind = 2 WHERE key = 'Currency_Unreadable2'",
         "Currency_Unreadable2",
         "has kind text but holds an integer",
         "",
         7},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a folder of its own, so a copy kept aside in one cannot take a name in the
        // next.
        testsupport::ScratchFolder dir;
        const fs::path file = dir.Path() / "prefs.sqlite";
        Values saved = kSaved;
        saved.insert(c.extra.begin(), c.extra.end());
        {
            // The store lives only in this block. It is closed before the damage is done, so the
            // next open has to read the rows from the file.
            auto store = SqlitePreferencesStore::Open(file);
            ASSERT_NE(store, nullptr);
            for (const auto& [key, value] : saved) Put(*store, key, value);
        }
        ASSERT_EQ(RawDb(file).Exec(c.sql), SQLITE_OK) << c.sql;

        // Every key the case touches, and the numbered copies a wrong rule could make.
        std::vector<std::string> keys = KeysOf(saved);
        for (const std::string& key :
             {c.badKey, c.badKey + "_Unreadable", c.badKey + "_Unreadable2",
              c.badKey + "_Unreadable3", c.badKey + "_Unreadable4",
              c.badKey + "_Unreadable_Unreadable"}) {
            // Some of these names may be in the list already. Read then looks them up twice, and
            // its emplace keeps a single entry.
            keys.push_back(key);
        }
        Values expected = saved;
        // Where the key itself was changed, the row that vanished is Currency, as Currencz was
        // never saved.
        expected.erase(c.badKey == "Currencz" ? "Currency" : c.badKey);
        // Assigning matters where the copy's key exists already. With 101 kept earlier, five saved
        // values lose Currency and gain nothing, which leaves four rows. With an empty asideKey
        // the damaged value returns under its own key, such as 9 in place of the 7 that was saved.
        expected.insert_or_assign(c.asideKey.empty() ? c.badKey : c.asideKey, c.asideValue);

        // The first launch reports the row and settles it, the second must read the same values
        // without a line. This includes a damaged copy that stays under its own key, so the first
        // launch has to leave that row in a state that passes the checks.
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch == 0 ? "first launch" : "second launch");
            Log::ClearCapture();
            auto store = SqlitePreferencesStore::Open(file);
            ASSERT_NE(store, nullptr);
            EXPECT_EQ(Read(*store, keys), expected);
            if (launch == 0) {
                // Asserted and not just expected, because back() below needs a captured line.
                ASSERT_EQ(Log::Count(LogLevel::Error), 1u);
                const std::string line = Log::Captured().back().text;
                EXPECT_NE(line.find("'" + c.badKey + "'"), std::string::npos) << line;
                EXPECT_NE(line.find(c.fault), std::string::npos) << line;
                EXPECT_NE(line.find(file.string()), std::string::npos) << line;
            } else {
                EXPECT_EQ(Log::Count(LogLevel::Error), 0u) << "kept aside at every launch";
            }
            EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
        }
        // Counting the rows in the file catches a leftover under a key that the list above does
        // not name.
        EXPECT_EQ(RawDb(file).Number("SELECT count(*) FROM prefs"),
                  static_cast<int64_t>(expected.size()))
            << "the bad row left the file, its copy joined it";
    }
}

// Damage to the file as a whole. A file that may hold data is moved aside, never deleted.
TEST_F(StoreCorruptionTest, ABadFileIsReportedAndWhatMayBeDataIsMovedAside) {
    // The store is local to the lambda, so it is closed when the caller goes on to spoil the file.
    auto savedStore = [](const fs::path& file) {
        auto store = SqlitePreferencesStore::Open(file);
        for (const auto& [key, value] : kSaved) Put(*store, key, value);
    };
    // Builds by hand a table without a crc column, holding the same four values as kSaved.
    // extraRow is pasted onto the end of the VALUES list, so it has to start with a comma.
    auto oldStore = [](const fs::path& file, const std::string& extraRow) {
        RawDb raw(file);
        raw.Exec("PRAGMA journal_mode=WAL");
        raw.Exec(
            "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
            "WITHOUT ROWID");
        raw.Exec(
            "INSERT INTO prefs VALUES('Currency', 0, 100), ('Music', 0, 1), "
            "('LastSavedWaveTimer', 1, 12.5), "
            "('SavedInventoryJSON', 2, '{\"items\":[{\"id\":3,\"count\":2}]}')" +
            extraRow);
    };
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        // The level tells the cases apart: Warning when the file is empty or gets moved aside,
        // Info when the store only adds checksums to a table it can read.
        LogLevel level;
        std::string line;  // in the one line of that level
        bool isMovedAside;
        Values after;  // what the store then holds of kSaved's keys and "Wood"
    };
    const Case cases[] = {
        {"zero-byte file",
         [](const fs::path& f) { WriteBytes(f, ""); },
         LogLevel::Warning,
         "is empty (zero bytes)",
         false,
         {}},
        {"zero-byte file beside a journal",
         [](const fs::path& f) {
             WriteBytes(f, "");
             // An empty file alone is simply used again. With a journal beside it, it may have
             // held data, so the same empty file is moved aside here.
             WriteBytes(f.string() + "-wal", std::string(64, 'w'));
         },
         LogLevel::Warning,
         "it is empty but its journal",
         true,
         {}},
        {"not a database",
         [](const fs::path& f) { WriteBytes(f, "Currency=100\n"); },
         LogLevel::Warning,
         "is unreadable",
         true,
         {}},
        {"another program's tables",
         [&](const fs::path& f) { RawDb(f).Exec("CREATE TABLE scores(name TEXT, points INT)"); },
         LogLevel::Warning,
         "another program's tables",
         true,
         {}},
        {"the table is gone",
         [&](const fs::path& f) {
             savedStore(f);
             RawDb(f).Exec("DROP TABLE prefs");
         },
         LogLevel::Warning,
         "it has no preferences table",
         true,
         {}},
        {"a column is missing",
         [&](const fs::path& f) {
             savedStore(f);
             RawDb(f).Exec("ALTER TABLE prefs DROP COLUMN kind");
         },
         LogLevel::Warning,
         "other columns",
         true,
         {}},
        {"an older store without checksums", [&](const fs::path& f) { oldStore(f, ""); },
         LogLevel::Info, "added one to each of its 4 values", false, kSaved},
        {"an older store with an undecodable row",
         [&](const fs::path& f) { oldStore(f, ", ('Wood', 0, 'many')"); }, LogLevel::Info,
         "added one to each of its 4 values", false,
         [] {
             // The text 'many' under kind 0 cannot be read as an integer, so it is expected under
             // the aside key. The table has five rows, but the line speaks of 4 values: the
             // undecodable one is reported by its own error line.
             Values v = kSaved;
             v.emplace("Wood_Unreadable", std::string("many"));
             return v;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchFolder dir;
        const fs::path file = dir.Path() / "prefs.sqlite";
        c.spoil(file);
        std::vector<std::string> keys = KeysOf(kSaved);
        keys.push_back("Wood");
        keys.push_back("Wood_Unreadable");

        // Cleared after the spoiling, which may open a store of its own, so that the counts below
        // cover this one launch.
        Log::ClearCapture();
        auto store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(Read(*store, keys), c.after);
        EXPECT_EQ(Log::Count(c.level), 1u);
        EXPECT_TRUE(Log::Contains(c.line, c.level)) << c.line;
        EXPECT_TRUE(Log::Contains(file.string(), c.level));
        // The Warning cases have had their count checked already; the others must not warn at all.
        if (c.level != LogLevel::Warning) {
            EXPECT_EQ(Log::Count(LogLevel::Warning), 0u);
        }
        // The count on the expected map is 1 for the case with the undecodable row and 0 for the
        // rest, so it doubles as the number of error lines.
        EXPECT_EQ(Log::Count(LogLevel::Error), c.after.count("Wood_Unreadable"))
            << "one error line for the undecodable row, none otherwise";
        size_t movedCount = 0;
        for (const auto& entry : fs::directory_iterator(dir.Path())) {
            const std::string name = entry.path().filename().string();
            // rfind with position 0 matches only at the start of the name. Journal files moved
            // along with a database carry the same prefix and are skipped, so that one moved store
            // counts once.
            if (name.rfind("prefs.sqlite.corrupt-", 0) == 0 && !name.ends_with("-wal") &&
                !name.ends_with("-shm"))
                ++movedCount;
        }
        EXPECT_EQ(movedCount, c.isMovedAside ? 1u : 0u);

        // The store works, and the next launch is silent and finds everything.
        ASSERT_TRUE(store->SetInt("Sound", 0));
        // Closed before the file is opened again, so that the second launch reads what was really
        // saved.
        store.reset();
        Log::ClearCapture();
        store = SqlitePreferencesStore::Open(file);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(Read(*store, keys), c.after);
        // The default passed here is 1, so a 0 can only be the saved value.
        EXPECT_EQ(store->GetInt("Sound", 1), 0);
        // The message is evaluated only when the check fails, and then front() has a line to show.
        EXPECT_TRUE(Log::Captured().empty()) << Log::Captured().front().text;
        // Number gives -1 when the query fails, as it would without a crc column, so 0 proves both
        // that the column exists and that no row lacks a checksum.
        EXPECT_EQ(RawDb(file).Number("SELECT count(*) FROM prefs WHERE crc IS NULL"), 0);
    }
}

// The checksum is the documented CRC-32, so other tools can check a store: recomputed here
// bit by bit over the documented bytes and compared with what the store wrote.
uint32_t ReferenceCrc32(const std::string& bytes) {
    // CRC-32 starts with all bits set and inverts the result at the end.
    uint32_t crc = 0xffffffffu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is all ones when the lowest bit is set and zero otherwise, so the
        // polynomial is mixed in only when a 1 is shifted out. A crc of 1 becomes 0xedb88320, a
        // crc of 2 becomes 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Puts the lowest byte first whatever the machine's own order: 100 gives the hex bytes 64 00 00
// 00, and 0xfffffffe gives fe ff ff ff.
std::string LittleEndian(uint32_t word) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes += static_cast<char>((word >> (8 * i)) & 0xff);
    return bytes;
}

TEST_F(StoreCorruptionTest, TheChecksumIsCrc32OverTheDocumentedBytes) {
    ASSERT_EQ(ReferenceCrc32("123456789"), 0xcbf43926u);  // the reference itself is CRC-32
    struct Case {
        std::string key;
        PreferenceValue value;
        std::string valueBytes;
    };
    // Numbers enter the checksum as their 32-bit pattern: -2 is 0xfffffffe in two's complement and
    // 1.0f is 0x3f800000. Text enters as its plain bytes, with no length before it.
    const Case cases[] = {
        {"Currency", 100, LittleEndian(100)},
        {"Debt", -2, LittleEndian(0xfffffffeu)},
        {"Timer", 1.0f, LittleEndian(0x3f800000u)},
        {"Nan", std::numeric_limits<float>::quiet_NaN(), LittleEndian(0x7fc00000u)},
        {"Record", std::string("{\"a\":1}"), "{\"a\":1}"},
        {"", std::string(), ""},
    };
    {
        auto store = SqlitePreferencesStore::Open(File());
        for (const Case& c : cases) Put(*store, c.key, c.value);
    }
    RawDb raw(File());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The layout is the key's length in four bytes, the key, one byte for the kind and then
        // the value. Currency with 100 makes 4 + 8 + 1 + 4 = 17 bytes. The length in front keeps
        // the end of a key from being confused with the byte after it.
        const std::string bytes = LittleEndian(static_cast<uint32_t>(c.key.size())) + c.key +
                                  static_cast<char>(c.value.index()) + c.valueBytes;
        const uint32_t expected = ReferenceCrc32(bytes);
        EXPECT_EQ(SqlitePreferencesStore::Checksum(c.key, c.value), expected);
        // The key goes into the SQL as it is, so a key added to the cases must not contain a
        // single quote.
        EXPECT_EQ(raw.Number("SELECT crc FROM prefs WHERE key = '" + c.key + "'"),
                  static_cast<int64_t>(expected));
    }
}

// Single bit flips anywhere in a store's file: every saved key then reads its saved value, or
// the store says something is wrong. No value changes without a word.
TEST_F(StoreCorruptionTest, NoBitFlipChangesAValueSilently) {
    Values saved;
    // Twenty rounds of four keys give 80 values over all three kinds. The floats are multiples of
    // 0.25, which are exact in binary, so they can be compared for equality.
    for (int i = 0; i < 20; ++i) {
        saved.emplace("(" + std::to_string(i) + ", 2)_IsUnlockedSave", i % 2);
        saved.emplace("Building" + std::to_string(i) + "_Level", i * 1000 + 7);
        saved.emplace("Timer" + std::to_string(i), 0.25f * static_cast<float>(i));
        saved.emplace("Area" + std::to_string(i) + "_ItemRequirementsSave",
                      std::string("{\"items\":[{\"id\":") + std::to_string(i) + ",\"count\":5}]}");
    }
    {
        auto store = SqlitePreferencesStore::Open(File());
        ASSERT_NE(store, nullptr);
        for (const auto& [key, value] : saved) Put(*store, key, value);
    }  // closing moves everything into the main file
    std::ifstream in(File(), std::ios::binary);
    const std::string pristine(std::istreambuf_iterator<char>(in), {});
    // If a journal were left, the bytes just read could lack some of the values, and each trial
    // would start from an incomplete file.
    ASSERT_FALSE(fs::exists(File().string() + "-wal"));

    // A fixed seed draws the same bits on each run with the same standard library, so a failing
    // bit can be reproduced.
    std::mt19937 random(20261230);
    int silentChanges = 0;
    int reported = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const size_t bit =
            std::uniform_int_distribution<size_t>(0, pristine.size() * 8 - 1)(random);
        SCOPED_TRACE("bit " + std::to_string(bit));
        testsupport::ScratchFolder dir;
        const fs::path file = dir.Path() / "prefs.sqlite";
        std::string bytes = pristine;
        // Bit 21, for example, is bit 5 of byte 2, as 21 / 8 is 2 and 21 % 8 is 5; the mask is
        // then 32. XOR changes that one bit and no other.
        bytes[bit / 8] = static_cast<char>(bytes[bit / 8] ^ (1 << (bit % 8)));
        WriteBytes(file, bytes);

        Log::ClearCapture();
        auto store = SqlitePreferencesStore::Open(file);
        // Whatever the flip hit, even the file's header, opening must still give a store.
        ASSERT_NE(store, nullptr);
        // Only errors and warnings count as a report; an Info line would not excuse a changed
        // value.
        const bool isReported = Log::Count(LogLevel::Error) + Log::Count(LogLevel::Warning) > 0;
        reported += isReported ? 1 : 0;
        for (const auto& [key, value] : saved) {
            std::optional<PreferenceValue> read = store->Get(key);
            // A missing key counts as changed, just like a different value. Any loss is accepted
            // once the launch has reported something, and the line need not name this key.
            const bool isSame = read && (*read == value);
            if (!isSame && !isReported) {
                ++silentChanges;
                // ADD_FAILURE carries on, so one run lists each key that changed, under the bit
                // named in the trace.
                ADD_FAILURE() << "key '" << key << "' changed with no line";
            }
        }
    }
    EXPECT_EQ(silentChanges, 0);
    EXPECT_GT(reported, 0) << "no flip hit anything: the test flips nothing that matters";
}

}  // namespace
