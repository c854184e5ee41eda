// A list whose rows cannot be read while it paints: the rows stay blank and
// the failure goes to the log, a log that cannot be written included.

#include "testenv.h"

#include "data/recordset.h"
#include "sharedui/lazylistmodel.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace {

class UnreadableRows : public LazyListModel {
public:
    UnreadableRows()
        : LazyListModel({QStringLiteral("Name")})
    {
        setIds({1, 2, 3});
    }

protected:
    std::vector<Row> readRows(const std::vector<qint64>&) const override
    {
        throw DataError(QStringLiteral("database disk image is malformed"), SQLITE_CORRUPT);
    }
    std::unordered_set<qint64> idsNamed(const QString&) const override
    {
        throw DataError(QStringLiteral("database disk image is malformed"), SQLITE_CORRUPT);
    }
};

using LazyListModelTest = ProgramFolderTest;

TEST_F(LazyListModelTest, RowsThatCannotBeReadStayBlankAndAreLoggedOnOneLine)
{
    UnreadableRows model;
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DisplayRole).isValid());
    EXPECT_TRUE(model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("a"), 1, Qt::MatchStartsWith).isEmpty());
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = log.readAll().split('\n');
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith("The list rows could not be read.\r"));
    EXPECT_TRUE(lines[1].endsWith(" database disk image is malformed\r"));
    EXPECT_TRUE(lines[2].endsWith("The list could not be searched.\r"));
    log.close();

    // Painting goes on when the log cannot be written either.
    ASSERT_TRUE(QFile::remove(path("ZLLog.txt")));
    ASSERT_TRUE(QDir(dir->path()).mkdir(QStringLiteral("ZLLog.txt")));
    EXPECT_NO_THROW(EXPECT_FALSE(model.data(model.index(1, 0), Qt::DisplayRole).isValid()));
    EXPECT_NO_THROW(model.match(model.index(0, 0), Qt::DisplayRole, QStringLiteral("b"), 1, Qt::MatchStartsWith));
}

} // namespace
