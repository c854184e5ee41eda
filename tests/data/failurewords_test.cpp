// The words a message shows for a failure of the disk or the data file in
// place of the engine's text, which goes to the log.

#include "testenv.h"

#include "data/errors.h"
#include "data/globals.h"
#include "data/recordset.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <clocale>
#include <cstring>
#include <sqlite3.h>
#include <stdexcept>
#include <string>

namespace {

const QString kDiskFull = "The disk is full: free some space and try again.";
const QString kNoAccess = "Zestrel may not use the file or its folder: check their permissions and try again.";
const QString kInUse = "The data file is in use by another program: close that program and try again.";
const QString kDiskError = "The disk could not be read or written: check the disk and try again.";
const QString kGone = "The file is not there: check its name and folder and try again.";
const QString kUnknown = "ZLLog.txt in the program folder says what went wrong.";

class FailureWordsTest : public ProgramFolderTest {
protected:
    // The log's lines without their time stamps.
    QStringList logLines()
    {
        QFile f(path("ZLLog.txt"));
        QStringList lines;
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray& l : f.readAll().split('\n'))
                if (l.size() > 21)
                    lines << QString::fromUtf8(l.mid(20).chopped(1));
        return lines;
    }
};

TEST_F(FailureWordsTest, EngineCodesAndSystemErrorsBecomeWordsOnWhatToDo)
{
    const struct {
        int code;
        const char* text;
        QString words;
    } engine[] = {
        {SQLITE_FULL, "database or disk is full", kDiskFull},
        {0, "database or disk is full", kDiskFull},
        {SQLITE_READONLY, "attempt to write a readonly database", kNoAccess},
        {SQLITE_CANTOPEN, "unable to open database file", kNoAccess},
        {SQLITE_BUSY, "database is locked", kInUse},
        {SQLITE_IOERR_WRITE, "disk I/O error", kDiskError},
        {SQLITE_CORRUPT, "database disk image is malformed", damageSentence()},
        {SQLITE_NOTADB, "file is not a database", damageSentence()},
        {SQLITE_ERROR, "no such table: Units", damageSentence()},
        {SQLITE_CONSTRAINT, "UNIQUE constraint failed: Units.UnitID", kUnknown},
        // A stored row with text where a number belongs.
        {SQLITE_MISMATCH, "ItemCharge holds a value that is not a number.",
         "A value in the data file is not what it must be: text stands where a number belongs."},
        // A file the program writes itself (the logo), as Qt words its failure.
        {0, "Cannot replace logo.jpg: No space left on device", kDiskFull},
        {0, "Cannot read the logo x.jpg: Permission denied", kNoAccess},
    };
    for (const auto& c : engine)
        EXPECT_EQ(failureWords(c.code, c.text), c.words) << c.text;

    const struct {
        int error;
        QString words;
    } system[] = {
        {ENOSPC, kDiskFull}, {EDQUOT, kDiskFull}, {EACCES, kNoAccess}, {EROFS, kNoAccess},
        {EBUSY, kInUse},     {EIO, kDiskError},   {ENOENT, kGone},     {EINVAL, kUnknown},
    };
    for (const auto& c : system) {
        EXPECT_EQ(fileFailureWords(c.error), c.words) << c.error;
        // Qt passes on only the system's text, which names the same error.
        const QString qtText = "Cannot write: " + QString::fromLocal8Bit(std::strerror(c.error));
        EXPECT_EQ(osErrorOfText(qtText), c.error == EINVAL ? 0 : c.error) << c.error;
    }
    EXPECT_EQ(osErrorOfText("Failure to write block: Unknown error"), 0);
}

// A data file another program holds, whichever of SQLite's codes for it the
// write met; a failure that is no engine's never is.
TEST_F(FailureWordsTest, AHeldFileIsKnownByEveryCodeForIt)
{
    const struct {
        int code;
        bool inUse;
    } cases[] = {
        {SQLITE_BUSY, true},  {SQLITE_BUSY_SNAPSHOT, true}, {SQLITE_LOCKED, true}, {SQLITE_LOCKED_SHAREDCACHE, true},
        {SQLITE_FULL, false}, {SQLITE_CONSTRAINT, false},   {0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(meansFileInUse(DataError("database is locked", c.code)), c.inUse) << c.code;
    EXPECT_FALSE(meansFileInUse(std::runtime_error("database is locked")));
}

// Qt words a full disk, a file it may not use and a missing file itself, in
// English, while the system words every other error in the user's language.
TEST_F(FailureWordsTest, QtsOwnTextsAreKnownInEveryLanguage)
{
    const std::string saved = std::setlocale(LC_MESSAGES, nullptr);
    if (!std::setlocale(LC_MESSAGES, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale";
    const struct {
        int error;
        QString words;
    } cases[] = {{ENOSPC, kDiskFull}, {EACCES, kNoAccess}, {ENOENT, kGone}, {EIO, kDiskError}};
    for (const auto& c : cases) {
        const QString qtText = "Cannot write: " + qt_error_string(c.error);
        EXPECT_EQ(osErrorOfText(qtText), c.error) << c.error;
        EXPECT_EQ(fileFailureInWords("Export:", qtText), c.words) << c.error;
    }
    std::setlocale(LC_MESSAGES, saved.c_str());
}

TEST_F(FailureWordsTest, TheEngineTextGoesToTheLogAfterWhatFailed)
{
    EXPECT_EQ(failureMessage("The menu could not be saved.", DataError("database or disk is full", SQLITE_FULL)),
              "The menu could not be saved.\r" + kDiskFull);
    EXPECT_EQ(failureInWords("Export:", std::runtime_error("out of paper")), kUnknown);
    EXPECT_EQ(fileFailureInWords("Copy:", "No room: " + QString::fromLocal8Bit(std::strerror(ENOSPC))), kDiskFull);
    EXPECT_EQ(logLines(),
              (QStringList{"The menu could not be saved.", "database or disk is full", "Export:", "out of paper",
                           "Copy:", "No room: " + QString::fromLocal8Bit(std::strerror(ENOSPC))}));
}

// A failure without words of its own is named in the system's text, never
// left to a log that holds nothing useful or could not be written.
TEST_F(FailureWordsTest, AFailureWithoutWordsIsNamedNotLeftToTheLog)
{
    EXPECT_EQ(fileFailureInWords("Export:", "Invalid argument"), "The system gave this reason: Invalid argument.");
    EXPECT_EQ(fileFailureInWords("Export:", "Unknown error"), "The system gave no reason.");
    EXPECT_EQ(fileFailureWords(EFBIG), kDiskFull);   // the largest file allowed is reached
    EXPECT_EQ(fileFailureInWords("Export:", QString::fromLocal8Bit(std::strerror(EFBIG))), kDiskFull);
    // With the log, the engine's text is there; without it, in the message.
    EXPECT_EQ(failureInWords("Export:", std::runtime_error("out of paper")), kUnknown);
    QFile::remove(path("ZLLog.txt"));
    ASSERT_TRUE(QDir(gsAppPath).mkdir("ZLLog.txt"));   // a log that cannot be opened
    EXPECT_EQ(failureInWords("Export:", std::runtime_error("out of paper")), "The system gave this reason: out of paper.");
}

} // namespace
