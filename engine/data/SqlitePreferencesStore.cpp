#include "engine/data/SqlitePreferencesStore.h"

#include <algorithm>

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/data/UnreadableValue.h"

namespace engine {
namespace {

// How a value's kind is written in the kind column. Never renumber: saved files hold these.
enum class StoredKind : int { Int = 0, Float = 1, Text = 2 };
// The checksum takes the kind from the value's alternative: the two orders must agree.
static_assert(std::is_same_v<std::variant_alternative_t<0, PreferenceValue>, int32_t> &&
              std::is_same_v<std::variant_alternative_t<1, PreferenceValue>, float> &&
              std::is_same_v<std::variant_alternative_t<2, PreferenceValue>, std::string>);

constexpr const char* kFileName = "prefs.sqlite";
constexpr int kBusyTimeoutMs = 1000;

// Keys come from saved data and game code alike; quote them and show control bytes escaped so
// the log line stays one readable line whatever the key holds.
std::string QuoteKey(const std::string& key) {
    std::string out = "'";
    for (unsigned char c : key) {
        if (c < 0x20 || c == 0x7f) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            out += buffer;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "'";
}

// The damage report can run to hundreds of lines; the log gets the start of it on one line.
std::string OneLine(const std::string& text) {
    constexpr size_t kMaxLength = 160;
    std::string out;
    for (char c : text) {
        if (c == '\n') {
            out += "; ";
        } else {
            out += c;
        }
    }
    if (out.size() > kMaxLength) out = out.substr(0, kMaxLength) + "...";
    return out;
}

bool IsUnreadableCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs one statement to its first row; the first column of that row goes to firstColumn.
int RunOnce(sqlite3* db, const char* sql, std::string* firstColumn = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW && firstColumn) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        *firstColumn = text ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(statement);
    return (rc == SQLITE_ROW || rc == SQLITE_DONE) ? SQLITE_OK : rc;
}

const char* KindName(StoredKind kind) {
    switch (kind) {
        case StoredKind::Int:
            return "integer";
        case StoredKind::Float:
            return "float";
        case StoredKind::Text:
            return "text";
    }
    return "?";
}

const char* StorageName(int type) {
    switch (type) {
        case SQLITE_INTEGER:
            return "an integer";
        case SQLITE_FLOAT:
            return "a fractional number";
        case SQLITE_TEXT:
            return "text";
        case SQLITE_BLOB:
            return "a blob";
    }
    return "nothing";
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return std::string(text ? text : "", static_cast<size_t>(size));
}

std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    const char* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return std::string(bytes ? bytes : "", static_cast<size_t>(size));
}

bool FitsInt32(sqlite3_int64 value) {
    return value >= std::numeric_limits<int32_t>::min() &&
           value <= std::numeric_limits<int32_t>::max();
}

// Converting a double outside the float range to float is undefined; infinities convert fine.
bool FitsFloat(double value) {
    return std::isinf(value) || std::fabs(value) <= std::numeric_limits<float>::max();
}

std::string DoubleText(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// A row's value read by what it holds rather than by its kind: for keeping aside a value
// whose kind is wrong, losing as little of it as the kinds allow.
PreferenceValue RawValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 value = sqlite3_column_int64(statement, column);
            if (FitsInt32(value)) return static_cast<int32_t>(value);
            return std::to_string(value);
        }
        case SQLITE_FLOAT: {
            double value = sqlite3_column_double(statement, column);
            if (FitsFloat(value) && static_cast<double>(static_cast<float>(value)) == value)
                return static_cast<float>(value);
            return DoubleText(value);
        }
        case SQLITE_TEXT:
            return ColumnString(statement, column);
        case SQLITE_BLOB:
            return ColumnBytes(statement, column);
    }
    return std::string();
}

struct Decoded {
    std::optional<PreferenceValue> value;
    std::string fault;  // why there is no value, for the log line
};

Decoded Fault(std::string fault) {
    return {std::nullopt, std::move(fault)};
}

Decoded WrongHolding(StoredKind kind, int type) {
    return Fault(std::string("has kind ") + KindName(kind) + " but holds " + StorageName(type));
}

// Reads the (kind, value) columns at kindColumn and kindColumn + 1 as a value of that kind.
Decoded DecodeValue(sqlite3_stmt* statement, int kindColumn) {
    if (sqlite3_column_type(statement, kindColumn) != SQLITE_INTEGER)
        return Fault("has a kind that is not a number");
    const int valueColumn = kindColumn + 1;
    const int type = sqlite3_column_type(statement, valueColumn);
    const sqlite3_int64 kindNumber = sqlite3_column_int64(statement, kindColumn);
    const auto kind = static_cast<StoredKind>(kindNumber);
    switch (kind) {
        case StoredKind::Int: {
            if (type != SQLITE_INTEGER) return WrongHolding(kind, type);
            sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
            if (!FitsInt32(value))
                return Fault("has kind integer but holds " + std::to_string(value) +
                             ", outside 32 bits");
            return {PreferenceValue(static_cast<int32_t>(value)), {}};
        }
        case StoredKind::Float: {
            // SQLite stores a NaN as NULL; a float key with no value is that NaN.
            if (type == SQLITE_NULL)
                return {PreferenceValue(std::numeric_limits<float>::quiet_NaN()), {}};
            if (type != SQLITE_FLOAT) return WrongHolding(kind, type);
            double value = sqlite3_column_double(statement, valueColumn);
            if (!FitsFloat(value))
                return Fault("has kind float but holds " + DoubleText(value) +
                             ", outside the float range");
            return {PreferenceValue(static_cast<float>(value)), {}};
        }
        case StoredKind::Text:
            if (type != SQLITE_TEXT) return WrongHolding(kind, type);
            return {PreferenceValue(ColumnString(statement, valueColumn)), {}};
    }
    return Fault("has the unknown kind " + std::to_string(kindNumber));
}

// CRC-32 with the reflected IEEE polynomial, one table lookup per byte.
constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t n = 0; n < 256; ++n) {
        uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

uint32_t CrcAdd(uint32_t crc, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) crc = kCrcTable[(crc ^ bytes[i]) & 0xff] ^ (crc >> 8);
    return crc;
}

uint32_t CrcAddWord(uint32_t crc, uint32_t word) {
    const unsigned char bytes[4] = {
        static_cast<unsigned char>(word), static_cast<unsigned char>(word >> 8),
        static_cast<unsigned char>(word >> 16), static_cast<unsigned char>(word >> 24)};
    return CrcAdd(crc, bytes, sizeof bytes);
}

// Binds a whole row, checksum included, to the upsert statement. The statement only reads the
// bound texts during its next step, so they are not copied.
void BindRow(sqlite3_stmt* upsert, const std::string& key, const PreferenceValue& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(upsert, 2, static_cast<int>(StoredKind::Int));
        sqlite3_bind_int(upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(upsert, 2, static_cast<int>(StoredKind::Float));
        sqlite3_bind_double(upsert, 3, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(upsert, 2, static_cast<int>(StoredKind::Text));
        sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    sqlite3_bind_int64(upsert, 4, SqlitePreferencesStore::Checksum(key, value));
}

// Runs a prepared change once and makes it ready for the next; the result code of the step.
int StepOnce(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const std::string& suffix) {
    return std::filesystem::path(file.native() + suffix);
}

bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() !=
           std::filesystem::file_type::not_found;
}

// Renames an unusable store file, with its WAL and shared-memory files, to a name that says
// when it was found damaged. Nothing is deleted: the player's data may still be recoverable.
bool MoveAside(const std::filesystem::path& file, const std::string& problem) {
    std::string base = ".corrupt-" + TimeStamp();
    std::filesystem::path target = WithSuffix(file, base);
    for (int n = 2; Exists(target) || Exists(WithSuffix(target, "-wal")); ++n) {
        target = WithSuffix(file, base + "-" + std::to_string(n));
    }
    std::error_code ec;
    std::filesystem::rename(file, target, ec);
    if (ec) {
        Log::Error("Preferences file " + file.string() + " is unreadable (" + problem +
                   ") and could not be moved to " + target.string() + ": " + ec.message() +
                   "; the store is not opened");
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(target, companion), ec);
        if (ec) {
            // A stale journal next to a fresh store could be replayed into it; refuse instead.
            Log::Error("Preferences file " + from.string() + " could not be moved to " +
                       WithSuffix(target, companion).string() + ": " + ec.message() +
                       "; the store is not opened");
            return false;
        }
    }
    Log::Warning("Preferences file " + file.string() + " is unreadable (" + problem +
                 "); moved it to " + target.string() + " and started a fresh store");
    return true;
}

}  // namespace

std::unique_ptr<SqlitePreferencesStore> SqlitePreferencesStore::Open(
    const std::filesystem::path& file) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            Log::Error("Preferences folder " + file.parent_path().string() +
                       " could not be created: " + ec.message() + "; the store is not opened");
            return nullptr;
        }
    }
    // Second try only after the unusable file has been moved aside.
    for (int attempt = 0; attempt < 2; ++attempt) {
        std::unique_ptr<SqlitePreferencesStore> store(new SqlitePreferencesStore(file));
        Setup setup = store->OpenConnection();
        if (setup.result == SetupResult::Ok) setup = store->AddChecksums();
        if (setup.result == SetupResult::Ok) setup = store->Prepare();
        if (setup.result == SetupResult::Ok) setup = store->LoadAll();
        if (setup.result == SetupResult::Ok) return store;
        store.reset();  // closes the connection before the file is renamed
        if (setup.result == SetupResult::Failed) {
            Log::Error("Preferences file " + file.string() +
                       " could not be opened: " + setup.problem);
            return nullptr;
        }
        if (attempt == 1) {
            Log::Error("Preferences file " + file.string() + " is unreadable even when new (" +
                       setup.problem + "); the store is not opened");
            return nullptr;
        }
        if (!MoveAside(file, setup.problem)) return nullptr;
    }
    return nullptr;
}

std::filesystem::path SqlitePreferencesStore::DefaultPath(
    const std::optional<std::filesystem::path>& dataDir) {
    if (dataDir) return *dataDir / kFileName;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "tidehold" / kFileName;
    }
    std::filesystem::path home;
    if (const char* env = std::getenv("HOME"); env && *env) {
        home = env;
    } else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) {
        home = user->pw_dir;
    }
    if (home.empty()) {
        Log::Warning("No home folder is known; the preferences file goes to the current folder");
        return std::filesystem::path("tidehold") / kFileName;
    }
    return home / ".local" / "share" / "tidehold" / kFileName;
}

SqlitePreferencesStore::SqlitePreferencesStore(std::filesystem::path file)
    : _file(std::move(file)) {}

SqlitePreferencesStore::~SqlitePreferencesStore() {
    // Closing rolls an open transaction back, as a kill would: say so rather than lose it quietly.
    if (_group.isOpen) {
        Log::Error("Preferences file " + _file.string() +
                   " was closed inside a group of writes; none of the group's changes are saved");
    }
    Close();
}

void SqlitePreferencesStore::Close() {
    for (sqlite3_stmt** statement : {&_upsert, &_selectOne, &_deleteOne, &_deleteAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::Problem(int code,
                                                              const std::string& doing) const {
    std::string message = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code);
    return {IsUnreadableCode(code) ? SetupResult::Unreadable : SetupResult::Failed,
            doing + ": " + message};
}

uint32_t SqlitePreferencesStore::Checksum(const std::string& key, const PreferenceValue& value) {
    uint32_t crc = 0xffffffffu;
    crc = CrcAddWord(crc, static_cast<uint32_t>(key.size()));
    crc = CrcAdd(crc, key.data(), key.size());
    const auto kind = static_cast<unsigned char>(value.index());  // as StoredKind
    crc = CrcAdd(crc, &kind, 1);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        crc = CrcAddWord(crc, static_cast<uint32_t>(*i));
    } else if (const float* f = std::get_if<float>(&value)) {
        crc = CrcAddWord(crc, std::isnan(*f) ? 0x7fc00000u : std::bit_cast<uint32_t>(*f));
    } else {
        const std::string& text = std::get<std::string>(value);
        crc = CrcAdd(crc, text.data(), text.size());
    }
    return crc ^ 0xffffffffu;
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::OpenConnection() {
    Setup size = CheckFileSize();
    if (size.result != SetupResult::Ok) return size;
    int rc =
        sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Problem(rc, "opening");
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    // Closing checkpoints the WAL into the main file and deletes it; on a file found damaged
    // that would write into it and lose the journal. Allowed again once the file is trusted.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Look before changing anything: a file that is not ours is moved aside untouched.
    std::string check;
    rc = RunOnce(_db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return Problem(rc, "checking");
    if (check != "ok") return {SetupResult::Unreadable, "damaged: " + OneLine(check)};
    Setup owner = CheckOwnTables();
    if (owner.result != SetupResult::Ok) return owner;
    // Before the journal mode: a new file then goes from empty to holding the table in one
    // step, never to a database without it.
    Setup table = CreateTable();
    if (table.result != SetupResult::Ok) return table;

    // WAL with synchronous=NORMAL: a commit is complete once its frames are written to the
    // WAL file, so a set that returned survives the process being killed (the data is in the
    // operating system's hands); the file never corrupts. Only a power cut or system crash
    // can lose the last commits, which Save() guards against by checkpointing with a sync.
    // FULL would add an fsync to every set, milliseconds on phone storage, for every coin.
    std::string mode;
    rc = RunOnce(_db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return Problem(rc, "setting the journal mode");
    if (mode != "wal") {
        Log::Warning("Preferences file " + _file.string() + " cannot use a WAL journal (mode " +
                     mode + "); writes stay safe but slower");
    }
    rc = RunOnce(_db, "PRAGMA synchronous=NORMAL");
    if (rc != SQLITE_OK) return Problem(rc, "setting the sync mode");
    return {};
}

// A zero-byte file holds nothing: it is said and the store starts in it. When its journal
// holds bytes, those may be values, and both are moved aside instead.
SqlitePreferencesStore::Setup SqlitePreferencesStore::CheckFileSize() {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(_file, ec);
    if (ec) return {};  // absent (a new store) or no plain file: opening it says what is wrong
    _wasNonEmptyFile = size > 0;
    if (size > 0) return {};
    const std::filesystem::path journal = WithSuffix(_file, "-wal");
    const std::uintmax_t journalSize = std::filesystem::file_size(journal, ec);
    if (!ec && journalSize > 0)
        return {SetupResult::Unreadable,
                "it is empty but its journal " + journal.string() + " is not"};
    Log::Warning("Preferences file " + _file.string() +
                 " is empty (zero bytes) and holds no values; a fresh store starts in it");
    return {};
}

// The file is ours when it is new or holds our table with our columns.
SqlitePreferencesStore::Setup SqlitePreferencesStore::CheckOwnTables() {
    std::string others;
    int rc = RunOnce(_db,
                     "SELECT count(*) FROM sqlite_schema WHERE type = 'table' "
                     "AND name <> 'prefs' AND name NOT LIKE 'sqlite%'",
                     &others);
    if (rc != SQLITE_OK) return Problem(rc, "reading the schema");
    std::string ours;
    rc = RunOnce(_db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                 &ours);
    if (rc != SQLITE_OK) return Problem(rc, "reading the schema");
    if (ours == "0") {
        if (others != "0") return {SetupResult::Unreadable, "it holds another program's tables"};
        // Its free pages may still hold the values of a table that went missing.
        if (_wasNonEmptyFile) return {SetupResult::Unreadable, "it has no preferences table"};
        return {};
    }
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if ((rc & 0xff) == SQLITE_ERROR) {
        return {SetupResult::Unreadable, "its prefs table has other columns"};
    }
    if (rc != SQLITE_OK) return Problem(rc, "reading the schema");
    rc = sqlite3_prepare_v2(_db, "SELECT crc FROM prefs", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    _needsChecksums = (rc & 0xff) == SQLITE_ERROR;
    if (rc != SQLITE_OK && !_needsChecksums) return Problem(rc, "reading the schema");
    return {};
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::CreateTable() {
    int rc = RunOnce(_db,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value, crc INTEGER"
                     ") WITHOUT ROWID");
    if (rc != SQLITE_OK) return Problem(rc, "creating the table");
    return {};
}

// A store written before values carried checksums: its rows are trusted as they are and each
// gets its checksum, all in one transaction, so this happens once.
SqlitePreferencesStore::Setup SqlitePreferencesStore::AddChecksums() {
    if (!_needsChecksums) return {};
    int rc = RunOnce(_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return Problem(rc, "adding checksums");
    auto fail = [this](int code) {
        Setup problem = Problem(code, "adding checksums");
        RunOnce(_db, "ROLLBACK");
        return problem;
    };
    rc = RunOnce(_db, "ALTER TABLE prefs ADD COLUMN crc INTEGER");
    if (rc != SQLITE_OK) return fail(rc);

    std::vector<std::pair<std::string, uint32_t>> sums;
    sqlite3_stmt* select = nullptr;
    rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &select, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        // A row that cannot be decoded keeps no checksum: loading keeps it aside.
        Decoded decoded = DecodeValue(select, 1);
        std::string key = ColumnString(select, 0);
        if (decoded.value) sums.emplace_back(key, Checksum(key, *decoded.value));
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) return fail(rc);

    sqlite3_stmt* update = nullptr;
    rc = sqlite3_prepare_v2(_db, "UPDATE prefs SET crc = ?2 WHERE key = ?1", -1, &update, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    for (const auto& [key, sum] : sums) {
        sqlite3_bind_text(update, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int64(update, 2, sum);
        rc = StepOnce(update);
        if (rc != SQLITE_DONE) break;
    }
    sqlite3_finalize(update);
    if (rc != SQLITE_DONE && !sums.empty()) return fail(rc);
    rc = RunOnce(_db, "COMMIT");
    if (rc != SQLITE_OK) return fail(rc);
    _needsChecksums = false;
    Log::Info("Preferences file " + _file.string() + " is an older store without checksums: " +
              "added one to each of its " + std::to_string(sums.size()) + " values");
    return {};
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::Prepare() {
    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&_upsert,
         "INSERT INTO prefs(key, kind, value, crc) VALUES(?1, ?2, ?3, ?4) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value, "
         "crc = excluded.crc"},
        {&_selectOne, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&_deleteOne, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const Wanted& w : wanted) {
        int rc =
            sqlite3_prepare_v3(_db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
        if (rc != SQLITE_OK) return Problem(rc, "preparing");
    }
    return {};
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::LoadAll() {
    sqlite3_stmt* statement = nullptr;
    int rc =
        sqlite3_prepare_v2(_db, "SELECT key, kind, value, crc FROM prefs", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return Problem(rc, "reading");
    std::vector<BadRow> bad;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnString(statement, 0);
        Decoded decoded = DecodeValue(statement, 1);
        if (!decoded.value) {
            bad.push_back({std::move(key), RawValue(statement, 2), std::move(decoded.fault)});
            continue;
        }
        if (sqlite3_column_type(statement, 3) != SQLITE_INTEGER ||
            sqlite3_column_int64(statement, 3) != Checksum(key, *decoded.value)) {
            const char* fault = sqlite3_column_type(statement, 3) == SQLITE_NULL
                                    ? "has no checksum"
                                    : "fails its checksum";
            bad.push_back({std::move(key), std::move(*decoded.value), fault});
            continue;
        }
        _values.insert_or_assign(std::move(key), std::move(*decoded.value));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Problem(rc, "reading");
    if (!bad.empty()) KeepAside(bad);
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

// Moves each bad row's value to its kept-aside key, in one transaction, so its owner can start
// over without losing it. A kept-aside copy that is itself bad stays under its own key with a
// fresh checksum: keeping it aside again would only grow the key at every damage.
void SqlitePreferencesStore::KeepAside(const std::vector<BadRow>& rows) {
    struct Step {
        const BadRow* row;
        std::string target;  // empty: the row stays where it is
        bool isAlreadyKept;
    };
    std::vector<Step> steps;
    bool isDone = RunOnce(_db, "BEGIN IMMEDIATE") == SQLITE_OK;
    for (const BadRow& row : rows) {
        if (!UnreadableValue::IsAsideKey(row.key)) continue;
        isDone = isDone && StoreRow(row.key, row.value);
        _values.insert_or_assign(row.key, row.value);
        steps.push_back({&row, {}, false});
    }
    for (const BadRow& row : rows) {
        if (UnreadableValue::IsAsideKey(row.key)) continue;
        std::string target = UnreadableValue::AsideKey(
            row.key, row.value, [this](const std::string& k) -> std::optional<PreferenceValue> {
                auto it = _values.find(k);
                if (it == _values.end()) return std::nullopt;
                return it->second;
            });
        const bool isAlreadyKept = _values.count(target) != 0;
        if (!isAlreadyKept) isDone = isDone && StoreRow(target, row.value);
        isDone = isDone && RemoveRow(row.key);
        _values.insert_or_assign(target, row.value);
        steps.push_back({&row, std::move(target), isAlreadyKept});
    }
    isDone = isDone && RunOnce(_db, "COMMIT") == SQLITE_OK;
    const std::string error = isDone ? "" : LastError();
    if (!isDone) {
        RunOnce(_db, "ROLLBACK");
        for (const Step& step : steps) {
            if (!step.isAlreadyKept)
                _values.erase(step.target.empty() ? step.row->key : step.target);
        }
    }
    for (const Step& step : steps) {
        std::string line = "Preferences file " + _file.string() + ": key " +
                           QuoteKey(step.row->key) + " " + step.row->fault;
        if (!isDone) {
            line += "; it could not be kept aside (" + error + ") and reads as absent";
        } else if (step.target.empty()) {
            line += "; it is itself a kept-aside copy and stays as found";
        } else {
            line += std::string("; its value ") + (step.isAlreadyKept ? "was already" : "is") +
                    " kept as " + QuoteKey(step.target) + " and the key reads as absent";
        }
        Log::Error(line);
    }
}

bool SqlitePreferencesStore::StoreRow(const std::string& key, const PreferenceValue& value) {
    BindRow(_upsert, key, value);
    return StepOnce(_upsert) == SQLITE_DONE;
}

bool SqlitePreferencesStore::RemoveRow(const std::string& key) {
    sqlite3_bind_text(_deleteOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return StepOnce(_deleteOne) == SQLITE_DONE;
}

std::string SqlitePreferencesStore::LastError() const {
    return sqlite3_errmsg(_db);
}

bool SqlitePreferencesStore::Write(const std::string& key, const PreferenceValue& value) {
    std::lock_guard lock(_mutex);
    BindRow(_upsert, key, value);
    if (!Change(_upsert, ChangeKind::Save, key)) {
        if (_group.depth == 0) ReloadKey(key);
        return false;
    }
    RememberBefore(key);
    _values.insert_or_assign(key, value);
    Changed();
    return true;
}

// Runs one bound change: on its own outside a group, inside the group's transaction (opened
// at its first change) within one. False, with the one error line logged, when it failed; a
// failed change undoes its whole group.
bool SqlitePreferencesStore::Change(sqlite3_stmt* statement, ChangeKind kind,
                                    const std::string& key) {
    if (_group.isFailed || (_group.depth > 0 && !_group.isOpen && !OpenGroupTransaction())) {
        sqlite3_clear_bindings(statement);
        return false;
    }
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return true;
    }
    std::string line = kind == ChangeKind::Clear
                           ? "Preferences file " + _file.string() + " could not be cleared"
                           : "Preferences key " + QuoteKey(key) + " could not be " +
                                 (kind == ChangeKind::Save ? "saved to " : "deleted from ") +
                                 _file.string();
    line += ": " + LastError();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (_group.depth > 0) {
        FailGroup(line + "; the other changes of its group are undone");
    } else {
        Log::Error(line);
    }
    return false;
}

bool SqlitePreferencesStore::OpenGroupTransaction() {
    if (RunOnce(_db, "BEGIN IMMEDIATE") == SQLITE_OK) {
        _group.isOpen = true;
        return true;
    }
    FailGroup("Preferences file " + _file.string() + " could not start a group of writes: " +
              LastError() + "; none of the group's changes are saved");
    return false;
}

// Before a group first changes a key, what the key held: a failed group puts it back.
void SqlitePreferencesStore::RememberBefore(const std::string& key) {
    if (_group.depth == 0 || _group.beforeClear || _group.before.count(key)) return;
    auto it = _values.find(key);
    _group.before.emplace(
        key, it == _values.end() ? std::nullopt : std::optional<PreferenceValue>(it->second));
}

// Undoes the group in the file and in memory, which then read alike again as before it.
void SqlitePreferencesStore::FailGroup(const std::string& line) {
    Log::Error(line);
    if (!sqlite3_get_autocommit(_db)) RunOnce(_db, "ROLLBACK");
    if (_group.beforeClear) _values = std::move(*_group.beforeClear);
    for (auto& [key, value] : _group.before) {
        if (value) {
            _values.insert_or_assign(key, std::move(*value));
        } else {
            _values.erase(key);
        }
    }
    _group.before.clear();
    _group.beforeClear.reset();
    _group.isOpen = false;
    _group.isFailed = true;
}

// Outside a group every change is a commit of its own.
void SqlitePreferencesStore::Changed() {
    if (_onCommitted && _group.depth == 0) _onCommitted();
}

// After a failed change, reads the key back so memory shows what the file holds.
void SqlitePreferencesStore::ReloadKey(const std::string& key) {
    sqlite3_bind_text(_selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_selectOne);
    if (rc == SQLITE_ROW) {
        if (Decoded decoded = DecodeValue(_selectOne, 0); decoded.value) {
            _values.insert_or_assign(key, std::move(*decoded.value));
        } else {
            _values.erase(key);
        }
    } else if (rc == SQLITE_DONE) {
        _values.erase(key);
    }
    // Any other result: the failed statement was rolled back, so memory is already right.
    sqlite3_reset(_selectOne);
    sqlite3_clear_bindings(_selectOne);
}

template <typename T>
T SqlitePreferencesStore::Read(const std::string& key, const T& def) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : def;
}

bool SqlitePreferencesStore::SetInt(const std::string& key, int32_t value) {
    return Write(key, value);
}

int32_t SqlitePreferencesStore::GetInt(const std::string& key, int32_t def) const {
    return Read<int32_t>(key, def);
}

bool SqlitePreferencesStore::SetFloat(const std::string& key, float value) {
    return Write(key, value);
}

float SqlitePreferencesStore::GetFloat(const std::string& key, float def) const {
    return Read<float>(key, def);
}

bool SqlitePreferencesStore::SetString(const std::string& key, const std::string& value) {
    return Write(key, value);
}

std::string SqlitePreferencesStore::GetString(const std::string& key,
                                              const std::string& def) const {
    return Read<std::string>(key, def);
}

std::optional<PreferenceValue> SqlitePreferencesStore::Get(const std::string& key) const {
    std::lock_guard lock(_mutex);
    auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return it->second;
}

void SqlitePreferencesStore::BeginGroup() {
    std::lock_guard lock(_mutex);
    if (_group.depth++ > 0) return;
    _group = Group{};
    _group.depth = 1;
}

bool SqlitePreferencesStore::EndGroup() {
    std::lock_guard lock(_mutex);
    if (_group.depth == 0) return true;
    if (--_group.depth > 0) return !_group.isFailed;
    bool isCommitted = false;
    if (_group.isOpen) {
        if (RunOnce(_db, "COMMIT") == SQLITE_OK) {
            isCommitted = true;
        } else {
            FailGroup("Preferences file " + _file.string() +
                      " could not commit a group of writes: " + LastError() +
                      "; none of its changes are saved");
        }
    }
    const bool isOk = !_group.isFailed;
    const bool isSaveWanted = _group.isSaveWanted;
    _group = Group{};
    if (isCommitted && _onCommitted) _onCommitted();
    if (isSaveWanted) Flush();
    return isOk;
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) != 0;
}

std::vector<std::string> SqlitePreferencesStore::Keys() const {
    std::vector<std::string> keys;
    {
        std::lock_guard lock(_mutex);
        keys.reserve(_values.size());
        for (const auto& entry : _values) keys.push_back(entry.first);
    }
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool SqlitePreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    sqlite3_bind_text(_deleteOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (!Change(_deleteOne, ChangeKind::Delete, key)) {
        if (_group.depth == 0) ReloadKey(key);
        return false;
    }
    RememberBefore(key);
    _values.erase(key);
    Changed();
    return true;
}

bool SqlitePreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    // One statement: when it fails outside a group nothing was deleted and memory is right.
    if (!Change(_deleteAll, ChangeKind::Clear, {})) return false;
    if (_group.depth > 0 && !_group.beforeClear) _group.beforeClear = std::move(_values);
    _values.clear();
    Changed();
    return true;
}

bool SqlitePreferencesStore::Save() {
    std::lock_guard lock(_mutex);
    if (_group.depth > 0) {
        _group.isSaveWanted = true;
        return true;
    }
    return Flush();
}

// Copying the WAL into the main file syncs both, so everything so far survives a power cut.
bool SqlitePreferencesStore::Flush() {
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Preferences file " + _file.string() + " could not be flushed: " + LastError());
    return false;
}

}  // namespace engine
