#pragma once
// File names in the program folder, matched without regard to case.

#include <QString>

class QSaveFile;

// The existing file in `dir` whose name equals `name` ignoring case, else
// dir/name as given.
QString resolveFile(const QString& dir, const QString& name);
bool fileExistsNoCase(const QString& dir, const QString& name);

// Flushes a file, or a folder's list of names, to the disk; a rename is
// durable only once both the file and its folder are flushed.
void syncToDisk(const QString& path);

// Puts `source` under the new name `target` in one step, never replacing an
// existing file. A crash leaves either no `target` or the whole file.
bool renameNoReplace(const QString& source, const QString& target, QString* error = nullptr);

// Copies `source` to the new file `target`, which only its owner may read or
// write until the caller gives it more, and flushes it to the disk, as
// copyFile (platform/filecopy.h) does through the real backend. A failed copy
// leaves no `target`; `osError` then receives the system's error number
// (ENOSPC for a full disk) and `error` its text.
bool copyFileOnDisk(const QString& source, const QString& target, int* osError, QString* error);

// Writes out what `file` still holds in its buffer, flushes it to the disk,
// then puts it in place. QSaveFile's own commit reports success, the file
// left short or empty, when only that last write fails (a disk that fills
// up), and passes over a failed flush to the disk. On false nothing was
// replaced and `error` (else the file's errorString()) says why.
bool commitSaveFile(QSaveFile& file, QString* error = nullptr);

// Every file the user names: `bytes` go to a temporary file in the folder of
// `path`, which replaces `path` only once complete and on the disk. On false
// the earlier file is as it was, no temporary file is left, and `error`
// holds the system's text of the step that failed.
bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error);

// Who may use a file: its permission bits, owner and group. Kept on Unix;
// elsewhere the system's defaults stand and nothing is changed.
struct FileAccess {
    unsigned mode = 0;
    unsigned owner = 0;
    unsigned group = 0;
};

// The file `path` names: a link followed to the file at its end, else `path`
// itself; empty when a link leads nowhere.
QString linkedFile(const QString& path);

bool readFileAccess(const QString& path, FileAccess* access, QString* error = nullptr);

// Creates the new, empty file `path`, which only its owner may read or write.
bool createPrivateFile(const QString& path, QString* error = nullptr);

// Changes the owner and group of `path` on the disk (-1 keeps one as it is),
// as changeOwner (platform/filecopy.h) does through the real backend; false
// with the system's error number in `osError` when refused.
bool changeOwnerOnDisk(const QString& path, int owner, int group, int* osError);
