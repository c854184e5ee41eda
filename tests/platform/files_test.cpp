// Program-folder file names matched without regard to case.

#include "platform/files.h"

#include "filesizelimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cerrno>

namespace {

class ResolveFile : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        for (const char* n : {"VIDUR.mdb", "a.txt", "A.TXT"}) {
            QFile f(dir.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    QString path(const QString& n) const { return dir.path() + "/" + n; }
    QTemporaryDir dir;
};

TEST_F(ResolveFile, FindsTheEntryWhateverTheCase)
{
    for (const char* asked : {"VIDUR.mdb", "vidur.mdb", "VIDUR.MDB", "Vidur.Mdb"}) {
        EXPECT_EQ(resolveFile(dir.path(), asked), path("VIDUR.mdb")) << asked;
        EXPECT_TRUE(fileExistsNoCase(dir.path(), asked)) << asked;
    }
    EXPECT_EQ(resolveFile(dir.path() + "/", "vidur.mdb"), path("VIDUR.mdb"));
}

TEST_F(ResolveFile, PrefersTheExactName)
{
    EXPECT_EQ(resolveFile(dir.path(), "a.txt"), path("a.txt"));
    EXPECT_EQ(resolveFile(dir.path(), "A.TXT"), path("A.TXT"));
    // Neither is exact: the same one every time.
    const QString either = resolveFile(dir.path(), "A.txt");
    EXPECT_TRUE(either == path("a.txt") || either == path("A.TXT")) << either.toStdString();
    EXPECT_EQ(resolveFile(dir.path(), "A.txt"), either);
}

TEST_F(ResolveFile, MissingFileKeepsTheGivenName)
{
    EXPECT_EQ(resolveFile(dir.path(), "ZLLog.txt"), path("ZLLog.txt"));
    EXPECT_FALSE(fileExistsNoCase(dir.path(), "ZLLog.txt"));
    EXPECT_FALSE(fileExistsNoCase(dir.path(), ""));
    EXPECT_FALSE(fileExistsNoCase(dir.path() + "/missing", "VIDUR.mdb"));
}


// The copy the restore stages its backup with: whole, or nothing and the
// system's error number.
TEST(CopyFileOnDisk, CopiesWholeOrLeavesNothingAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString source = dir.filePath("source"), target = dir.filePath("target");
    QByteArray content;
    for (int i = 0; i < 300000; ++i)
        content += char('a' + i % 26);
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();

    int err = -1;
    QString why;
    ASSERT_TRUE(copyFileOnDisk(source, target, &err, &why)) << why.toStdString();
    QFile copy(target);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), content);
    copy.close();
    // Private until its caller gives it more.
    FileAccess access;
    ASSERT_TRUE(readFileAccess(target, &access));
    EXPECT_EQ(access.mode, 0600u);

    // A name that is taken is never written over.
    EXPECT_FALSE(copyFileOnDisk(source, target, &err, &why));
    EXPECT_EQ(err, EEXIST);
    EXPECT_EQ(QFileInfo(target).size(), content.size());

    EXPECT_FALSE(copyFileOnDisk(dir.filePath("missing"), dir.filePath("other"), &err, &why));
    EXPECT_EQ(err, ENOENT);
    EXPECT_FALSE(QFile::exists(dir.filePath("other")));

    // A write that fails half-way (here at the process's file size limit, as
    // a full disk would) leaves no partial copy.
    bool copied = false;
    {
        const FileSizeLimit limit(100000);
        ASSERT_TRUE(limit.ok);
        copied = copyFileOnDisk(source, dir.filePath("cut"), &err, &why);
    }
    EXPECT_FALSE(copied);
    EXPECT_EQ(err, EFBIG);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath("cut")));
}

// Export files, reports and the logo: a last write that fails (here at the
// file size limit, as on a full disk) fails the commit, where QSaveFile's
// own commit put a short file in place and reported success.
TEST(CommitSaveFile, AFailedLastWriteReplacesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString target = dir.filePath("export.zle");
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the file as it was");
    }
    const QByteArray content(3000, 'x');

    bool written = false;
    QString why;
    {
        const FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.ok);
        QSaveFile out(target);
        written = out.open(QIODevice::WriteOnly) && out.write(content) == content.size() && commitSaveFile(out);
        why = out.errorString();
    }
    EXPECT_FALSE(written);
    EXPECT_FALSE(why.isEmpty());
    QFile kept(target);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the file as it was");
    kept.close();

    QSaveFile out(target);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
    EXPECT_TRUE(commitSaveFile(out));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), content);
}

} // namespace
