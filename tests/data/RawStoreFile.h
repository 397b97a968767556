#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace testsupport {

// A plain second connection to a store's file: what another reader of the file sees, and
// the way tests tamper with it from outside the store.
class RawStoreFile {
public:
    explicit RawStoreFile(const std::filesystem::path& file) { sqlite3_open(file.c_str(), &_db); }
    ~RawStoreFile() { sqlite3_close(_db); }
    RawStoreFile(const RawStoreFile&) = delete;
    RawStoreFile& operator=(const RawStoreFile&) = delete;

    int Exec(const std::string& sql) {
        return sqlite3_exec(_db, sql.c_str(), nullptr, nullptr, nullptr);
    }

    // The first column of the first row as a number; -1 when the query gives no row.
    int64_t Number(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        int64_t n = -1;
        if (sqlite3_prepare_v2(_db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            n = sqlite3_column_int64(statement, 0);
        }
        sqlite3_finalize(statement);
        return n;
    }

    // Every key with its value as text, as the file holds them now.
    std::map<std::string, std::string> Rows() {
        std::map<std::string, std::string> rows;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(_db, "SELECT key, value FROM prefs", -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* value = sqlite3_column_text(statement, 1);
            rows[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
                value ? reinterpret_cast<const char*>(value) : "";
        }
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* _db = nullptr;
};

}  // namespace testsupport
