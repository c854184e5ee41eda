// A data file the program may not write is named at start-up before anything
// is written into it, and the program ends; its compaction never replaces it.

#include "testenv.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "datafile/compaction.h"
#include "datafile/writeaccess.h"
#include "platform/msgbox.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace {

// Fixture whose write-access check can be replaced; asked collects every file that the replacement
// check is asked about.
class ReadOnlyDataFileTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // An empty function puts the program's own check back, so later tests are not refused.
        setWriteAccessCheck({});
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }

    // The super-user may write any file: the check is answered for him.
    void denyWriting()
    {
        setWriteAccessCheck([this](const QString& file, QString* why) {
            asked << file;
            // The reason pointer may be null; it is filled only when given.
            if (why)
                *why = QStringLiteral("Permission denied");
            return false;
        });
    }

    void addFreePages()
    {
        exec(QStringLiteral("CREATE TABLE Filler (x BLOB)"));
        for (int i = 0; i < 50; ++i)
            exec(QStringLiteral("INSERT INTO Filler VALUES (zeroblob(4000))"));
        exec(QStringLiteral("DELETE FROM Filler"));
    }

    QByteArray bytes(const QString& name) const
    {
        QFile f(path(name));
        // A file that cannot be opened reads as an empty array.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QStringList asked;
};

} // namespace

TEST_F(ReadOnlyDataFileTest, IsNamedBeforeAnythingIsWrittenAndTheProgramEnds)
{
    // The start is tried once on a file without free pages and once with them; the assert confirms
    // which case is set up.
    for (const bool freePages : {false, true}) {
        SCOPED_TRACE(freePages ? "with free pages" : "without free pages");
        resetVederID();
        if (freePages)
            addFreePages();
        ASSERT_EQ(scalar(QStringLiteral("PRAGMA freelist_count")).toInt() > 0, freePages);
        resetVederID();
        // The file's bytes and modification time are taken beforehand, to prove that the refused
        // start left the file untouched.
        const QByteArray before = bytes("VIDUR.mdb");
        const QDateTime written = QFileInfo(path("VIDUR.mdb")).lastModified();
        ui->messages.clear();
        asked.clear();
        denyWriting();

        EXPECT_FALSE(startProgram());
        EXPECT_EQ(mainWindow(), nullptr);
        ASSERT_EQ(ui->messages.size(), 1);
        // The message shows the path with the platform's native separators.
        const QString file = QDir::toNativeSeparators(path("VIDUR.mdb"));
        EXPECT_EQ(ui->messages[0].prompt, "Zestrel cannot write its data file " + file + ".\rMake sure the file is "
                                          "not read-only and you may change it, then start Zestrel again.");
        EXPECT_EQ(ui->messages[0].title, "Zestrel");
        EXPECT_EQ(ui->messages[0].flags, vbExclamation | vbOKOnly);
        EXPECT_FALSE(asked.isEmpty());
        EXPECT_EQ(bytes("VIDUR.mdb"), before);
        EXPECT_EQ(QFileInfo(path("VIDUR.mdb")).lastModified(), written);
        // No temporary copy and no SQLite rollback journal remain beside the file.
        EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));
        EXPECT_FALSE(QFileInfo::exists(path("VIDUR.mdb-journal")));
        // The log keeps the reason given by the check.
        EXPECT_TRUE(bytes("ZLLog.txt").contains("cannot be written: Permission denied"));

        // Writable again, the next start goes on as ever.
        setWriteAccessCheck({});
        ui->messages.clear();
        EXPECT_TRUE(startProgram());
        EXPECT_TRUE(ui->messages.isEmpty());
        delete mainWindow();
    }
}

TEST_F(ReadOnlyDataFileTest, TheCompactionLeavesAFileItMayNotWrite)
{
    addFreePages();
    resetVederID();
    const QByteArray before = bytes("VIDUR.mdb");
    denyWriting();
    // The compaction is refused: it returns false, and the original stays byte for byte, with no
    // temporary copy.
    EXPECT_FALSE(compactDataFile());
    EXPECT_EQ(bytes("VIDUR.mdb"), before);
    EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));
}

// The check itself, where the system refuses the user (not the super-user).
TEST_F(ReadOnlyDataFileTest, WhatOpeningForWritingTells)
{
    resetVederID();
    const QString file = path("VIDUR.mdb");
    QString why;
    EXPECT_TRUE(mayWriteDataFile(file, &why));
    // One that is not there, or cannot be read either, is named elsewhere.
    EXPECT_TRUE(mayWriteDataFile(path("nothing.mdb")));

    const QByteArray before = bytes("VIDUR.mdb");
    const QDateTime written = QFileInfo(file).lastModified();
    // The file is made read-only for owner, group and others.
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    // access() still granting write means this user bypasses file modes, so write permission is
    // restored and the test is skipped.
    if (::access(QFile::encodeName(file).constData(), W_OK) == 0) {
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
        GTEST_SKIP() << "the system lets this user write a read-only file";
    }
    // Now the check refuses, gives a reason, and changes neither the bytes nor the time.
    EXPECT_FALSE(mayWriteDataFile(file, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(bytes("VIDUR.mdb"), before);
    EXPECT_EQ(QFileInfo(file).lastModified(), written);
    // Owner write permission is restored so that the file can be written again afterwards.
    QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
}
