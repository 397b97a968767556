#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/data/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preferences store on one SQLite file: one table of (key, kind, value, crc), WAL journal,
// every set outside a save group committed on its own before the call returns. All values are
// also held in memory, so reads never touch the file. One connection per file and process.
//
// Durability: a set that returned survives the game being killed at any moment. Save()
// additionally makes everything written so far survive a power cut.
//
// Checksums: every row carries Checksum(key, value). A row read back with a checksum that does
// not match, or whose kind or value cannot be decoded, is kept aside when the store opens: its
// value moves to key + "_Unreadable" (or "_Unreadable2", "3", ... when that key holds another
// value), one error line names the key and the fault, and the key reads as absent.
//
// Save groups: one SQLite transaction from the group's first change to its outermost end, so a
// write inside a group costs no commit of its own. When any part of a group fails (starting
// it, one of its changes, its commit) all its changes are undone in the file and in memory,
// one error line says why, and the group's remaining changes fail without touching the file.
class SqlitePreferencesStore : public PreferencesStore {
public:
    // Opens or creates the store at file, creating its folders. A file that is not a
    // database, is damaged or holds some other database is moved aside (renamed to
    // "<name>.corrupt-<YYYYMMDD-HHMMSS>", never deleted) with a warning, and a fresh store
    // starts. Returns null, with an error line naming the file, when no store can be opened
    // there at all (folder not creatable, file unreadable and not movable, ...).
    static std::unique_ptr<SqlitePreferencesStore> Open(const std::filesystem::path& file);

    // Where the store lives: dataDir/prefs.sqlite when given, else
    // $XDG_DATA_HOME/tidehold/prefs.sqlite, else ~/.local/share/tidehold/prefs.sqlite.
    static std::filesystem::path DefaultPath(const std::optional<std::filesystem::path>& dataDir);

    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    bool SetInt(const std::string& key, int32_t value) override;
    int32_t GetInt(const std::string& key, int32_t def = 0) const override;
    bool SetFloat(const std::string& key, float value) override;
    float GetFloat(const std::string& key, float def = 0) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    std::string GetString(const std::string& key, const std::string& def = "") const override;

    std::optional<PreferenceValue> Get(const std::string& key) const override;
    bool HasKey(const std::string& key) const override;
    std::vector<std::string> Keys() const override;
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    // Inside a group a flush can only push what is already committed: it is carried out when
    // the outermost group ends, after the group's commit, and returns true at once.
    bool Save() override;
    void BeginGroup() override;
    bool EndGroup() override;

    const std::filesystem::path& File() const { return _file; }

    // CRC-32 (the IEEE polynomial of zlib and PNG) over the key's length as 4 little-endian
    // bytes, the key's bytes, the kind as one byte (0 integer, 1 float, 2 text) and the value:
    // an integer as 4 little-endian bytes, a float as its 4 IEEE bytes little-endian (every NaN
    // as 0x7fc00000, the NaN it reads back as), a text as its bytes.
    static uint32_t Checksum(const std::string& key, const PreferenceValue& value);

    // Called after every commit that reached the file: a set, a deletion or a clear outside
    // a group, and the end of each outermost group that changed something. Testers use it to stop
    // the program at an exact point of its saving.
    void SetCommitListener(std::function<void()> listener) { _onCommitted = std::move(listener); }

private:
    // The state of the save group under way; depth 0 means no group.
    struct Group {
        int depth = 0;
        bool isOpen = false;    // its transaction has begun (at its first change)
        bool isFailed = false;  // a part failed: its changes are undone, the rest refused
        bool isSaveWanted = false;
        // Each key's value before the group first changed it (nothing: it was absent).
        std::unordered_map<std::string, std::optional<PreferenceValue>> before;
        // All values before the group's first DeleteAll; keys changed after it need no entry.
        std::optional<std::unordered_map<std::string, PreferenceValue>> beforeClear;
    };
    // A row found unreadable when the store opens.
    struct BadRow {
        std::string key;
        PreferenceValue value;  // as close to what the row holds as the kinds allow
        std::string fault;
    };

    enum class SetupResult { Ok, Unreadable, Failed };
    struct Setup {
        SetupResult result = SetupResult::Ok;
        std::string problem;  // what made the file unusable, for the log line
    };

    explicit SqlitePreferencesStore(std::filesystem::path file);
    Setup OpenConnection();
    Setup CheckFileSize();
    Setup CheckOwnTables();
    Setup CreateTable();
    Setup AddChecksums();
    Setup Prepare();
    Setup LoadAll();
    Setup Problem(int code, const std::string& doing) const;
    void KeepAside(const std::vector<BadRow>& rows);
    bool StoreRow(const std::string& key, const PreferenceValue& value);
    bool RemoveRow(const std::string& key);
    void Close();
    bool Write(const std::string& key, const PreferenceValue& value);
    enum class ChangeKind { Save, Delete, Clear };
    bool Change(sqlite3_stmt* statement, ChangeKind kind, const std::string& key);
    bool OpenGroupTransaction();
    void RememberBefore(const std::string& key);
    void FailGroup(const std::string& line);
    bool Flush();
    void ReloadKey(const std::string& key);
    void Changed();
    std::string LastError() const;
    template <typename T>
    T Read(const std::string& key, const T& def) const;

    std::filesystem::path _file;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _selectOne = nullptr;
    sqlite3_stmt* _deleteOne = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, PreferenceValue> _values;
    Group _group;
    bool _wasNonEmptyFile = false;  // the file held bytes before this connection opened it
    bool _needsChecksums = false;   // an older store whose table has no crc column yet
    std::function<void()> _onCommitted;
};

}  // namespace engine
