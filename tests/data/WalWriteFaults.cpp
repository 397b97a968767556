/*
 * Registers a copy of the default SQLite VFS whose files wrap the real ones and pass calls on to
 * them, except that writes to a WAL file fail while the switch is on. Open puts a small header in
 * front of the real file object and hands SQLite kMethods; those methods then find the real file
 * through the header. The switch, the refusal count and the real VFS are globals, since SQLite's
 * callbacks receive only a file or VFS pointer, so the code works for one live instance at a time.
 */
#include "tests/data/WalWriteFaults.h"

#include <atomic>
#include <cstring>

namespace testsupport {
namespace {

std::atomic<bool> isArmed{false};
std::atomic<int> refused{0};
sqlite3_vfs* realVfs = nullptr;

// Our file: the real one lives in the same allocation, right after this header.
struct FaultyFile {
    // Must stay the first member: SQLite hands back a sqlite3_file pointer, and the casts to
    // FaultyFile rely on both having the same address.
    sqlite3_file base;
    sqlite3_file* real;
    bool isWal;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

int Close(sqlite3_file* f) {
    int rc = Real(f)->pMethods->xClose(Real(f));
    f->pMethods = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // Checked before forwarding, so a refused write leaves the real WAL untouched. Writes to other
    // files pass even while armed.
    if (isArmed && reinterpret_cast<FaultyFile*>(f)->isWal) {
        ++refused;
        return SQLITE_IOERR_WRITE;
    }
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int isWrite, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, isWrite, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
// No memory mapping: every write goes through Write above.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it falls back
    // to xRead.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // The first byte past the header; the constructor reserved the room for it through szOsFile.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    faulty->isWal = (flags & SQLITE_OPEN_WAL) != 0;
    int rc = realVfs->xOpen(realVfs, name, faulty->real, flags, outFlags);
    // SQLite may call xClose even after a failed open if pMethods is set, so this follows what the
    // real open left behind.
    file->pMethods = faulty->real->pMethods ? &kMethods : nullptr;
    return rc;
}

}  // namespace

WalWriteFaults::WalWriteFaults() {
    _real = sqlite3_vfs_find(nullptr);
    realVfs = _real;
    // Copying keeps the real VFS's other operations, such as delete and access; only the fields
    // set below differ.
    _vfs = *_real;
    _vfs.pNext = nullptr;
    _vfs.zName = "tidehold-wal-write-faults";
    // SQLite allocates this many bytes per file, so it must hold the header and the real file
    // behind it.
    _vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + _real->szOsFile;
    _vfs.xOpen = Open;
    isArmed = false;
    refused = 0;
    // The 1 makes this the default, so connections that name no VFS get it.
    sqlite3_vfs_register(&_vfs, 1);
}

WalWriteFaults::~WalWriteFaults() {
    sqlite3_vfs_unregister(&_vfs);
    // Registering the real VFS again only makes it the default once more. Connections opened
    // through _vfs must be closed before this point, as they keep a pointer to it.
    sqlite3_vfs_register(_real, 1);
    isArmed = false;
}

void WalWriteFaults::Arm(bool armed) {
    isArmed = armed;
}

int WalWriteFaults::RefusedCount() const {
    return refused;
}

}  // namespace testsupport
