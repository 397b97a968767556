#pragma once
#include <sqlite3.h>

namespace testsupport {

// While one lives, SQLite connections opened from then on use a file layer that refuses every
// write to a WAL journal once armed: commits then fail as on a full or failing disk, while
// reads and the main file keep working. Connections opened before keep their own layer.
class WalWriteFaults {
public:
    WalWriteFaults();
    ~WalWriteFaults();
    WalWriteFaults(const WalWriteFaults&) = delete;
    WalWriteFaults& operator=(const WalWriteFaults&) = delete;

    void Arm(bool isArmed);
    // How many WAL writes were refused so far.
    int RefusedCount() const;

private:
    sqlite3_vfs _vfs{};
    sqlite3_vfs* _real = nullptr;
};

}  // namespace testsupport
