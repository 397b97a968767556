#include "engine/data/SqlitePreferencesStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

// How a value's kind is written in the kind column. Never renumber: saved files hold these.
enum class StoredKind : int { Int = 0, Float = 1, Text = 2 };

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

// Reads the (kind, value) columns at kindColumn and kindColumn + 1; empty when they do not
// hold a value of the named kind.
std::optional<PreferenceValue> DecodeValue(sqlite3_stmt* statement, int kindColumn) {
    if (sqlite3_column_type(statement, kindColumn) != SQLITE_INTEGER) return std::nullopt;
    int valueColumn = kindColumn + 1;
    int type = sqlite3_column_type(statement, valueColumn);
    switch (static_cast<StoredKind>(sqlite3_column_int64(statement, kindColumn))) {
        case StoredKind::Int: {
            if (type != SQLITE_INTEGER) return std::nullopt;
            sqlite3_int64 value = sqlite3_column_int64(statement, valueColumn);
            if (value < std::numeric_limits<int32_t>::min() ||
                value > std::numeric_limits<int32_t>::max()) {
                return std::nullopt;
            }
            return PreferenceValue(static_cast<int32_t>(value));
        }
        case StoredKind::Float:
            // SQLite stores a NaN as NULL; a float key with no value is that NaN.
            if (type == SQLITE_NULL)
                return PreferenceValue(std::numeric_limits<float>::quiet_NaN());
            if (type != SQLITE_FLOAT) return std::nullopt;
            return PreferenceValue(
                static_cast<float>(sqlite3_column_double(statement, valueColumn)));
        case StoredKind::Text: {
            if (type != SQLITE_TEXT) return std::nullopt;
            const char* text =
                reinterpret_cast<const char*>(sqlite3_column_text(statement, valueColumn));
            int size = sqlite3_column_bytes(statement, valueColumn);
            return PreferenceValue(std::string(text ? text : "", static_cast<size_t>(size)));
        }
    }
    return std::nullopt;
}

std::string ColumnString(sqlite3_stmt* statement, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    int size = sqlite3_column_bytes(statement, column);
    return std::string(text ? text : "", static_cast<size_t>(size));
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

SqlitePreferencesStore::Setup SqlitePreferencesStore::OpenConnection() {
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

// The file is ours when it is empty or holds our table with our columns.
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
        if (others == "0") return {};
        return {SetupResult::Unreadable, "it holds another program's tables"};
    }
    sqlite3_stmt* probe = nullptr;
    rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &probe, nullptr);
    sqlite3_finalize(probe);
    if ((rc & 0xff) == SQLITE_ERROR) {
        return {SetupResult::Unreadable, "its prefs table has other columns"};
    }
    if (rc != SQLITE_OK) return Problem(rc, "reading the schema");
    return {};
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::Prepare() {
    int rc = RunOnce(_db,
                     "CREATE TABLE IF NOT EXISTS prefs ("
                     "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value"
                     ") WITHOUT ROWID");
    if (rc != SQLITE_OK) return Problem(rc, "creating the table");

    struct Wanted {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Wanted wanted[] = {
        {&_upsert,
         "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
         "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
        {&_selectOne, "SELECT kind, value FROM prefs WHERE key = ?1"},
        {&_deleteOne, "DELETE FROM prefs WHERE key = ?1"},
        {&_deleteAll, "DELETE FROM prefs"},
    };
    for (const Wanted& w : wanted) {
        rc = sqlite3_prepare_v3(_db, w.sql, -1, SQLITE_PREPARE_PERSISTENT, w.statement, nullptr);
        if (rc != SQLITE_OK) return Problem(rc, "preparing");
    }
    return {};
}

SqlitePreferencesStore::Setup SqlitePreferencesStore::LoadAll() {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM prefs", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return Problem(rc, "reading");
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        std::string key = ColumnString(statement, 0);
        std::optional<PreferenceValue> value = DecodeValue(statement, 1);
        if (!value) {
            Log::Warning("Preferences file " + _file.string() + ": key " + QuoteKey(key) +
                         " holds an unreadable value and reads as absent");
            continue;
        }
        _values.insert_or_assign(std::move(key), std::move(*value));
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE) return Problem(rc, "reading");
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return {};
}

std::string SqlitePreferencesStore::LastError() const {
    return sqlite3_errmsg(_db);
}

bool SqlitePreferencesStore::Write(const std::string& key, const PreferenceValue& value) {
    std::lock_guard lock(_mutex);
    // The statement only reads the bound texts during the step below, so they are not copied.
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const int32_t* i = std::get_if<int32_t>(&value)) {
        sqlite3_bind_int(_upsert, 2, static_cast<int>(StoredKind::Int));
        sqlite3_bind_int(_upsert, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(_upsert, 2, static_cast<int>(StoredKind::Float));
        sqlite3_bind_double(_upsert, 3, *f);
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_int(_upsert, 2, static_cast<int>(StoredKind::Text));
        sqlite3_bind_text(_upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (rc == SQLITE_DONE) {
        _values.insert_or_assign(key, value);
        Committed();
        return true;
    }
    Log::Error("Preferences key " + QuoteKey(key) + " could not be saved to " + _file.string() +
               ": " + LastError());
    ReloadKey(key);
    return false;
}

// Inside a group nothing reaches the file until the group's own commit.
void SqlitePreferencesStore::Committed() {
    if (_onCommitted && _groupDepth == 0) _onCommitted();
}

// After a failed change, reads the key back so memory shows what the file holds.
void SqlitePreferencesStore::ReloadKey(const std::string& key) {
    sqlite3_bind_text(_selectOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_selectOne);
    if (rc == SQLITE_ROW) {
        if (std::optional<PreferenceValue> value = DecodeValue(_selectOne, 0)) {
            _values.insert_or_assign(key, std::move(*value));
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
    if (_groupDepth++ > 0) return;
    if (RunOnce(_db, "BEGIN IMMEDIATE") != SQLITE_OK)
        Log::Error("Preferences file " + _file.string() + " could not start a group of writes: " + LastError() +
                   "; its writes are committed one by one");
}

bool SqlitePreferencesStore::EndGroup() {
    std::lock_guard lock(_mutex);
    if (_groupDepth == 0 || --_groupDepth > 0) return true;
    if (sqlite3_get_autocommit(_db)) return true;  // the group never opened a transaction
    if (RunOnce(_db, "COMMIT") == SQLITE_OK) {
        Committed();
        return true;
    }
    Log::Error("Preferences file " + _file.string() + " could not commit a group of writes: " + LastError());
    RunOnce(_db, "ROLLBACK");
    _values.clear();
    LoadAll();
    return false;
}

bool SqlitePreferencesStore::HasKey(const std::string& key) const {
    std::lock_guard lock(_mutex);
    return _values.count(key) != 0;
}

bool SqlitePreferencesStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(_mutex);
    sqlite3_bind_text(_deleteOne, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(_deleteOne);
    sqlite3_reset(_deleteOne);
    sqlite3_clear_bindings(_deleteOne);
    if (rc == SQLITE_DONE) {
        _values.erase(key);
        Committed();
        return true;
    }
    Log::Error("Preferences key " + QuoteKey(key) + " could not be deleted from " + _file.string() +
               ": " + LastError());
    ReloadKey(key);
    return false;
}

bool SqlitePreferencesStore::DeleteAll() {
    std::lock_guard lock(_mutex);
    int rc = sqlite3_step(_deleteAll);
    sqlite3_reset(_deleteAll);
    if (rc == SQLITE_DONE) {
        _values.clear();
        Committed();
        return true;
    }
    // One statement in autocommit: on failure nothing was deleted, memory is still right.
    Log::Error("Preferences file " + _file.string() + " could not be cleared: " + LastError());
    return false;
}

bool SqlitePreferencesStore::Save() {
    std::lock_guard lock(_mutex);
    // Copying the WAL into the main file syncs both, so everything so far survives a power cut.
    int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc == SQLITE_OK) return true;
    Log::Error("Preferences file " + _file.string() + " could not be flushed: " + LastError());
    return false;
}

}  // namespace engine
