#include "data/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "data/globals.h"
#include "data/recordset.h"
#include "platform/files.h"
#include "platform/msgboxwatcher.h"

QString errorText(int number, const QString& description)
{
    return QStringLiteral("Zestrel Error: ") + QString::number(number) + QStringLiteral("\r\r") + description;
}

void writeLog(const QString& text1, const QString& text2, const QString& text3, const QString& text4)
{
    // One stamp for the whole call, so the lines of one event stay together.
    const QByteArray stamp =
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss ")).toUtf8();
    const QString folder = gsAppPath.isEmpty() ? QDir::currentPath() : gsAppPath;
    QFile file(resolveFile(folder, QStringLiteral("ZLLog.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("Cannot open the log file " + file.fileName().toStdString() + ": "
                                 + file.errorString().toStdString());
    QByteArray lines;
    for (const QString* text : {&text1, &text2, &text3, &text4}) {
        if (text->isEmpty())
            continue;
        lines += stamp + text->toUtf8() + "\r\n";
    }
    if (!lines.isEmpty() && file.write(lines) != lines.size())
        throw std::runtime_error("Cannot write the log file " + file.fileName().toStdString() + ": "
                                 + file.errorString().toStdString());
    file.close();
}

QString damageSentence()
{
    // Restore is refused while other windows are open, and lives in the main window.
    return QStringLiteral("The data file is damaged. Close the other windows, then choose File > Restore in the main "
                          "window to put back a backup.");
}

bool meansDamage(int code, const QString& message)
{
    switch (code & 0xff) {   // the primary code of an extended one
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return true;
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return false;
    default:
        // The texts too, for the errors that reach us without their code.
        for (const char* text : {"no such table", "no such column", "database disk image is malformed",
                                 "file is not a database"})
            if (message.contains(QLatin1String(text), Qt::CaseInsensitive))
                return true;
        return false;
    }
}

QString withDamageSentence(const QString& message, int code)
{
    if (!meansDamage(code, message) || message.contains(damageSentence()))
        return message;
    return message + QStringLiteral("\r\r") + damageSentence();
}

namespace {
void logIfDamage(const QString& prompt, const QString& title)
{
    if (!prompt.contains(damageSentence()))
        return;
    try {
        QString line = prompt;
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        writeLog(title + QStringLiteral(": ") + line.simplified());
    } catch (const std::exception&) {
        // The box still shows: a log that cannot be written must not hide it.
    }
}
} // namespace

void logDamageMessages()
{
    setMsgBoxWatcher(&logIfDamage);
}

namespace {

const QString kDiskFull = QStringLiteral("The disk is full: free some space and try again.");
const QString kNoAccess =
    QStringLiteral("Zestrel may not use the file or its folder: check their permissions and try again.");
const QString kGone = QStringLiteral("The file is not there: check its name and folder and try again.");
const QString kInUse = QStringLiteral("The data file is in use by another program: close that program and try again.");
const QString kDiskError = QStringLiteral("The disk could not be read or written: check the disk and try again.");
const QString kNotANumber =
    QStringLiteral("A value in the data file is not what it must be: text stands where a number belongs.");
const QString kUnknown = QStringLiteral("ZLLog.txt in the program folder says what went wrong.");

} // namespace

bool logFailure(const QString& context, const QString& engineText)
{
    try {
        QString line = engineText;
        line.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        writeLog(context, line.simplified());
        return true;
    } catch (const std::exception&) {
        // The message still shows: a log that cannot be written must not hide it.
        return false;
    }
}

namespace {

// A failure the program has no words for, named in the system's or the
// engine's own text, for when the log cannot say it.
QString inTheSystemsWords(const QString& text)
{
    QString said = text.simplified();
    if (said.isEmpty() || said.compare(QLatin1String("Unknown error"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("The system gave no reason.");
    if (!said.endsWith(QLatin1Char('.')))
        said += QLatin1Char('.');
    return QStringLiteral("The system gave this reason: ") + said;
}

} // namespace

QString failureWords(int sqliteCode, const QString& engineText)
{
    if (meansDamage(sqliteCode, engineText))
        return damageSentence();
    switch (sqliteCode & 0xff) {
    case SQLITE_FULL:
        return kDiskFull;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
        return kNoAccess;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return kInUse;
    case SQLITE_IOERR:
        return kDiskError;
    case SQLITE_MISMATCH:
        return kNotANumber;
    default:
        if (engineText.contains(QLatin1String("disk is full"), Qt::CaseInsensitive))
            return kDiskFull;
        // Not the engine's: a file the program wrote itself, in the system's words.
        if (sqliteCode == 0)
            if (const int osError = osErrorOfText(engineText))
                return fileFailureWords(osError);
        return kUnknown;
    }
}

bool meansFileInUse(const std::exception& e)
{
    const auto* data = dynamic_cast<const DataError*>(&e);
    if (!data)
        return false;
    // SQLite's extended codes keep the primary code in the low byte.
    const int code = data->code();
    return code > 0 && code < 0x10000 && ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED);
}

QString fileFailureWords(int osError)
{
    switch (osError) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:   // the largest file the disk, or the user's limit, allows
        return kDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
        return kNoAccess;
    case EBUSY:
        return kInUse;
    case EIO:
        return kDiskError;
    case ENOENT:
        return kGone;
    default:
        return kUnknown;
    }
}

int osErrorOfText(const QString& systemText)
{
    // Qt words a failed file operation with a text for the error number; the
    // number itself is not kept. The text is the system's, in the user's
    // language, except for a few errors (a full disk, no access, no such
    // file) that Qt words itself, in English.
    for (int code : {ENOSPC,
#ifdef EDQUOT
                     EDQUOT,
#endif
                     EFBIG, EACCES, EPERM, EROFS, EBUSY, EIO, ENOENT}) {
        if (systemText.contains(QString::fromLocal8Bit(std::strerror(code)), Qt::CaseInsensitive)
            || systemText.contains(qt_error_string(code), Qt::CaseInsensitive))
            return code;
    }
    return 0;
}

QString failureInWords(const QString& context, const std::exception& e)
{
    const auto* data = dynamic_cast<const DataError*>(&e);
    const QString text = data ? data->detail() : QString::fromUtf8(e.what());
    const bool logged = logFailure(context, text);
    const QString words = failureWords(data ? data->code() : 0, text);
    return words == kUnknown && !logged ? inTheSystemsWords(text) : words;
}

QString fileFailureInWords(const QString& context, int osError, const QString& systemText)
{
    logFailure(context, systemText);
    const QString words = fileFailureWords(osError);
    return words == kUnknown ? inTheSystemsWords(systemText) : words;
}

QString writeFailureInWords(const QString& context, const QString& file, const QString& systemText)
{
    const QFileInfo folder(QFileInfo(file).absolutePath());
    const QString where = QDir::toNativeSeparators(folder.absoluteFilePath());
    const int osError = osErrorOfText(systemText);
    if (!folder.isDir()) {
        logFailure(context, systemText);
        return QStringLiteral("The folder %1 is not there: choose another folder and try again.").arg(where);
    }
    if (osError == EACCES || osError == EPERM || osError == EROFS) {
        // The file itself may be the one refused: only a folder that refuses is named.
        if (!folder.isWritable() || osError == EROFS) {
            logFailure(context, systemText);
            return QStringLiteral("The folder %1 cannot be written: choose another folder or check its permissions.")
                .arg(where);
        }
    }
    return fileFailureInWords(context, osError, systemText);
}

QString fileFailureInWords(const QString& context, const QString& systemText)
{
    return fileFailureInWords(context, osErrorOfText(systemText), systemText);
}

QString failureMessage(const QString& what, const std::exception& e)
{
    return what + QLatin1Char('\r') + failureInWords(what, e);
}

QString namesInWords(const QStringList& names)
{
    if (names.size() < 2)
        return names.value(0);
    return QStringList(names.mid(0, names.size() - 1)).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + names.last();
}

QString namesInWords(const QStringList& names, qsizetype shown)
{
    QStringList named = names.mid(0, shown);
    if (names.size() > shown)
        named << QStringLiteral("%1 more").arg(names.size() - shown);
    return namesInWords(named);
}

QString capitalized(const QString& text)
{
    return text.left(1).toUpper() + text.mid(1);
}
