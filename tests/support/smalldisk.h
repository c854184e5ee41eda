#pragma once
// A disk with only so many bytes free, for every file SQLite opens while a
// SmallDisk lives (the data file, its journal, a backup copy): a write that
// would grow a file past what is left fails as on a full disk, and a file
// SQLite shortens or removes gives its room back. Files already open keep
// the real disk: close the connection first. One at a time.

#include <sqlite3.h>

#include <QFileInfo>
#include <QString>

class SmallDisk {
public:
    explicit SmallDisk(sqlite3_int64 freeBytes)
    {
        State& st = state();
        st.left = freeBytes;
        st.real = sqlite3_vfs_find(nullptr);
        st.vfs = *st.real;
        st.vfs.zName = "smalldisk";
        st.vfs.szOsFile = int(sizeof(File)) + st.real->szOsFile;
        st.vfs.xOpen = &openFile;
        st.vfs.xDelete = &deleteFile;
        ok = st.real && sqlite3_vfs_register(&st.vfs, 1) == SQLITE_OK;
    }
    ~SmallDisk()
    {
        // A connection still open on it goes on as on the real disk.
        state().left = sqlite3_int64(1) << 60;
        sqlite3_vfs_unregister(&state().vfs);
        sqlite3_vfs_register(state().real, 1);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ok = false;

private:
    struct File {
        sqlite3_file base;
        sqlite3_file* real;   // the real disk's file, right after this header
    };
    struct State {
        sqlite3_vfs vfs{};
        sqlite3_vfs* real = nullptr;
        sqlite3_int64 left = 0;
    };
    static State& state()
    {
        static State st;
        return st;
    }
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // Takes room for `file` to reach `end` bytes; false when the disk is full.
    static bool grow(sqlite3_file* file, sqlite3_int64 end)
    {
        sqlite3_int64 size = 0;
        if (real(file)->pMethods->xFileSize(real(file), &size) != SQLITE_OK)
            return false;
        if (end <= size)
            return true;
        if (end - size > state().left)
            return false;
        state().left -= end - size;
        return true;
    }

    static const sqlite3_io_methods* methods()
    {
        static const sqlite3_io_methods m = {
            3,
            [](sqlite3_file* f) {
                const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
                f->pMethods = nullptr;
                return rc;
            },
            [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return real(f)->pMethods->xRead(real(f), buf, n, at); },
            [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
                if (!grow(f, at + n))
                    return SQLITE_FULL;
                return real(f)->pMethods->xWrite(real(f), buf, n, at);
            },
            [](sqlite3_file* f, sqlite3_int64 size) {
                sqlite3_int64 now = 0;
                real(f)->pMethods->xFileSize(real(f), &now);
                if (!grow(f, size))
                    return SQLITE_FULL;
                const int rc = real(f)->pMethods->xTruncate(real(f), size);
                if (rc == SQLITE_OK && size < now)
                    state().left += now - size;
                return rc;
            },
            [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); },
            [](sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); },
            [](sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); },
            [](sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); },
            [](sqlite3_file* f, int op, void* arg) {
                // A size hint may make room ahead of the writes; they take it themselves.
                if (op == SQLITE_FCNTL_SIZE_HINT)
                    return SQLITE_NOTFOUND;
                return real(f)->pMethods->xFileControl(real(f), op, arg);
            },
            [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); },
            [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); },
            [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
                return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); },
            [](sqlite3_file* f, int remove) { return real(f)->pMethods->xShmUnmap(real(f), remove); },
            // No memory mapping: every change goes through a write.
            [](sqlite3_file*, sqlite3_int64, int, void** out) {
                *out = nullptr;
                return SQLITE_OK;
            },
            [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; },
        };
        return &m;
    }

    static int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
    {
        auto* file = reinterpret_cast<File*>(f);
        file->base.pMethods = nullptr;
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = state().real->xOpen(state().real, name, file->real, flags, outFlags);
        if (file->real->pMethods)
            file->base.pMethods = methods();
        return rc;
    }

    static int deleteFile(sqlite3_vfs*, const char* name, int syncDir)
    {
        const qint64 size = QFileInfo(QString::fromUtf8(name)).size();
        const int rc = state().real->xDelete(state().real, name, syncDir);
        if (rc == SQLITE_OK)
            state().left += size;
        return rc;
    }
};
