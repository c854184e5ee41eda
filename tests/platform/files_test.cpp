// Program-folder file names matched without regard to case.

#include "platform/files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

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

} // namespace
