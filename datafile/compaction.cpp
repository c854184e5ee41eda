#include "datafile/compaction.h"

#include "data/connection.h"
#include "data/globals.h"
#include "data/recordset.h"
#include "data/vederid.h"
#include "datafile/upgradeframe.h"
#include "datafile/writeaccess.h"
#include "platform/filecopy.h"
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace {

const QString kDataFile = QStringLiteral("VIDUR.mdb");
const QString kTempFile = QStringLiteral("VIDUR-TEMP.mdb");

std::filesystem::path fsPath(const QString& p)
{
    return std::filesystem::path(p.toStdU16String());
}

bool writeCompactedCopy(const QString& source, const QString& target, CompactionReport& report)
{
    try {
        Connection own;
        own.open(source);
        own.execute(QStringLiteral("VACUUM INTO ?"), {target});
        own.close();
        report.pagesRead = true;
        return QFileInfo::exists(target);
    } catch (const DataError& e) {
        report.engineCode = e.code();
        report.engineText = e.detail();
        return false;
    } catch (...) {
        return false;
    }
}

// Pages a compaction would give back to the disk; -1 when unknown.
qint64 freePages(const QString& path)
{
    try {
        Connection own;
        own.open(path);
        const QVariant n = own.scalar(QStringLiteral("PRAGMA freelist_count"));
        own.close();
        return n.isValid() ? n.toLongLong() : -1;
    } catch (...) {
        return -1;
    }
}

// The compaction's copy of a data file a link names: beside that file,
// named after it as VIDUR-TEMP.mdb is after VIDUR.mdb.
QString compactionCopyBeside(const QString& data)
{
    const QFileInfo info(data);
    const QString suffix = info.suffix();
    return info.dir().filePath(info.completeBaseName() + QStringLiteral("-TEMP")
                               + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix));
}

} // namespace

bool compactDataFile(CompactionReport* report)
{
    CompactionReport ignored;
    CompactionReport& out = report ? *report : ignored;
    out = CompactionReport();
    try {
        Connection& de = VederID().deVidur();
        if (de.isOpen())
            de.close();
    } catch (...) {
        return false;
    }

    const QString named = resolveFile(gsAppPath, kDataFile);
    // A link stays a link: the file it names is compacted, in its own folder.
    const QString data = linkedFile(named);
    if (data.isEmpty())
        return false;
    const QString temp = data == named ? resolveFile(gsAppPath, kTempFile) : compactionCopyBeside(data);
    // A file the program may not write in place is not replaced either.
    if (!QFileInfo(data).isFile() || !mayWriteDataFile(data))
        return false;
    FileAccess access;
    if (!readFileAccess(data, &access))
        return false;
    if (QFileInfo::exists(temp) && !QFile::remove(temp))
        return false;
    // A file without free pages has nothing to give back; copying a large one
    // would only hold up the start.
    if (freePages(data) == 0)
        return false;

    // The copy is private while it is written, and no one else's until it
    // has the data file's owner, group and rights.
    if (!createPrivateFile(temp) || !writeCompactedCopy(data, temp, out)) {
        QFile::remove(temp);
        return false;
    }
    // A journal beside the data file belongs to it; it must never meet the copy.
    for (const QString& file : {data, named}) {
        if (QFileInfo::exists(file + QStringLiteral("-journal")) || QFileInfo::exists(file + QStringLiteral("-wal"))) {
            QFile::remove(temp);
            return false;
        }
    }
    QString why;
    if (!giveFileAccess(temp, access, &why)) {
        QFile::remove(temp);
        logQuietly(QStringLiteral("The data file %1 was not compacted: its compacted copy could not be given the "
                                  "file's owner, group and rights (%2).")
                       .arg(QDir::toNativeSeparators(data), why));
        return false;
    }
    // VACUUM INTO does not flush the copy; the rename must not put an
    // unflushed file in place of the data file.
    syncToDisk(temp);

    std::error_code ec;
    std::filesystem::rename(fsPath(temp), fsPath(data), ec);
    if (ec) {
        QFile::remove(temp);
        return false;
    }
    syncToDisk(QFileInfo(data).absolutePath());
    return true;
}
