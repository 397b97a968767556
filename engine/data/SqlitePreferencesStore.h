#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/data/PreferencesStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The preferences store on one SQLite file: one table of (key, kind, value), WAL journal,
// every set committed on its own before the call returns. All values are also held in
// memory, so reads never touch the file. One connection per file and process.
//
// Durability: a set that returned survives the game being killed at any moment. Save()
// additionally makes everything written so far survive a power cut.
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
    bool DeleteKey(const std::string& key) override;
    bool DeleteAll() override;
    bool Save() override;
    void BeginGroup() override;
    bool EndGroup() override;

    const std::filesystem::path& File() const { return _file; }

    // Called after every commit that reached the file: a set, a deletion or a clear outside
    // a group, and the end of each outermost group. Testers use it to stop the program at an
    // exact point of its saving.
    void SetCommitListener(std::function<void()> listener) { _onCommitted = std::move(listener); }

private:
    enum class SetupResult { Ok, Unreadable, Failed };
    struct Setup {
        SetupResult result = SetupResult::Ok;
        std::string problem;  // what made the file unusable, for the log line
    };

    explicit SqlitePreferencesStore(std::filesystem::path file);
    Setup OpenConnection();
    Setup CheckOwnTables();
    Setup Prepare();
    Setup LoadAll();
    Setup Problem(int code, const std::string& doing) const;
    void Close();
    bool Write(const std::string& key, const PreferenceValue& value);
    bool RunDelete(sqlite3_stmt* statement, const std::string& what);
    void ReloadKey(const std::string& key);
    void Committed();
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
    int _groupDepth = 0;
    std::function<void()> _onCommitted;
};

}  // namespace engine
