// The whole walk from an unstamped data file, killed with SIGKILL at points
// spread over its statements: the next start finishes the upgrade and the
// file ends as an uninterrupted walk leaves it.

#include "testenv.h"
#include "olddatafiles.h"
#include "quietwindow.h"
#include "loglines.h"
#include "printers.h"

#include "data/globals.h"
#include "datafile/datafilecheck.h"
#include "datafile/startupwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {


// The child's statement count, the statement it dies at (0: none) and the
// statements that committed a transaction.
long gStatements = 0;
long gKillAt = 0;
QList<long> gCommits;

int onStatement(unsigned, void*, void* statement, void*)
{
    if (++gStatements == gKillAt)
        ::kill(::getpid(), SIGKILL);
    if (qstrncmp(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)), "COMMIT", 6) == 0)
        gCommits << gStatements;
    return 0;
}

// Every connection the child opens counts its statements.
int traceConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, onStatement, nullptr);
    return SQLITE_OK;
}

class UpgradeKillTest : public ProgramFolderTest {
protected:
    // Many starts in a row: a program folder in memory, where there is one,
    // keeps the test quick.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        if (!QFileInfo(QStringLiteral("/dev/shm")).isWritable())
            return;
        auto memory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/zestrel-XXXXXX"));
        if (!memory->isValid())
            return;
        resetVederID();
        makeProgramFolder(memory->path());
        gsAppPath = memory->path();
        QDir::setCurrent(gsAppPath);
        dir = std::move(memory);
    }

    // Runs the start-up check in a child process that kills itself when it
    // starts its `killAt`-th statement. Returns the child's statement count
    // when it finished, -1 when it was killed; `commits` receives the
    // statements that committed.
    long startInChild(long killAt, QList<long>* commits = nullptr)
    {
        resetVederID();   // no connection crosses the fork
        const QString countFile = path("statements.txt");
        QFile::remove(countFile);
        const pid_t pid = ::fork();
        if (pid == 0) {
            gKillAt = killAt;
            // A forked child has none of the parent's threads, so a box's
            // own event loop can wait for ever there: its boxes are answered
            // unseen.
            ui->showMessageBoxes = false;
            sqlite3_auto_extension(reinterpret_cast<void (*)()>(traceConnection));
            QuietWindow window;
            const bool ok = checkDataFile(window);
            QFile out(countFile);
            if (ok && out.open(QIODevice::WriteOnly))
                for (long n : QList<long>{gStatements} + gCommits)
                    out.write(QByteArray::number(qlonglong(n)) + '\n');
            out.close();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            return -1;
        QFile in(countFile);
        if (!in.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> numbers = in.readAll().trimmed().split('\n');
        for (qsizetype i = 1; commits && i < numbers.size(); ++i)
            *commits << numbers[i].toLong();
        return numbers.front().toLong();
    }

    // Every table's rows, each table sorted, and the schema.
    QString contents()
    {
        Connection& c = VederID().deVidur();
        QString out = describeSchema(c);
        for (const QString& table : c.tableNames()) {
            QStringList columns;
            for (const QString& name : rowsOf(c, QStringLiteral("SELECT name AS r FROM pragma_table_info('%1')").arg(table)))
                columns << QStringLiteral("quote(\"%1\")").arg(name);
            QStringList rows = rowsOf(c, QStringLiteral("SELECT %1 AS r FROM \"%2\"")
                                             .arg(columns.join(QStringLiteral(" || '|' || ")), table));
            rows.sort();
            out += QStringLiteral("\n== %1\n").arg(table) + rows.join(QLatin1Char('\n'));
        }
        return out;
    }

    // The column r of a query, one entry a row.
    static QStringList rowsOf(Connection& c, const QString& sql)
    {
        const QVariant v = c.scalar(QStringLiteral("SELECT group_concat(r, char(10)) FROM (%1)").arg(sql));
        return v.isNull() ? QStringList() : v.toString().split(QLatin1Char('\n'));
    }

    void restore(const QString& pristine)
    {
        resetVederID();
        for (const char* f : {"VIDUR.mdb", "VIDUR.mdb-journal", "VIDUR-TEMP.mdb", "ZLLog.txt"})
            QFile::remove(path(f));
        for (const QString& b : QDir(dir->path()).entryList({QStringLiteral("ZLBACKUP-*")}, QDir::Files))
            QFile::remove(path(b));
        ASSERT_TRUE(QFile::copy(pristine, path("VIDUR.mdb")));
    }
};

// An unstamped file with something for every step to change.
void fillOldFile(Connection& c)
{
    makeUnstampedFile(c);
    const char* const rows[] = {
        "INSERT INTO Ingredients (IngredientID, Name, UnitQuantity, Calories, TotalFat, Cup_1, Small, Whole1GMet, "
        "Large, Grouping) VALUES (100001, 'Flour', 100, 364, 1, 120, NULL, 150, NULL, 10), "
        "(310, 'Onion', 100, 40, 0, 160, 70, 110, 150, 3)",
        "INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID, Calories) VALUES "
        "(100001, 'Bread', 0, 0, NULL, 1), (100002, 'Soup', 4, 1, 1, 2), (100003, 'Rolls', 2, 1, 1, 3)",
        "INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID, OrderID) VALUES "
        "(100001, 100001, 0, 3, 42, 1), (100002, 310, 0, 2, 47, 1), (100002, 0, 100001, 1, 57, 2), "
        "(100003, 0, 0, 1, 57, 1)",
        "INSERT INTO Keywords VALUES (20000, '')",
        "INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (1, 'Ann', 'Lee')",
        "INSERT INTO FavoriteRecipes VALUES (1, 100001), (1, 100002)",
        "INSERT INTO ExcludeIngredients VALUES (1, 310)",
        "INSERT INTO NutritionalParametersToCustomers VALUES (1, 1, '>', 500), (1, 2, '<', 10), (1, 8, '=', 3)",
        "INSERT INTO Menus (MenuID, CustomerID, \"Date\") VALUES (1, 1, '2024-01-01 00:00:00'), "
        "(2, 1, '2024-02-01 00:00:00')",
        "INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings) VALUES (1, 100002, 1, 1, 4)",
        "INSERT INTO ShoppingLists VALUES (5, 'old'), (9, 'buy early'), (11, 'note only')",
        "INSERT INTO MenusToShoppingList VALUES (5, 1), (9, 1), (11, 2)",
        "INSERT INTO ShoppingIngredients (ShoppingListID, IngredientID, NonIngredient, TextAmount, Amount, Include, "
        "StoreSectionID) VALUES (9, 310, '', '2', 2, -1, 3), (9, 0, 'Foil', '1', 1, 0, 23), (5, 0, 'Old', '1', 1, 0, 23)",
    };
    for (const char* sql : rows)
        c.execute(QString::fromUtf8(sql));
}

} // namespace

TEST_F(UpgradeKillTest, KilledAnywhereTheNextStartFinishesTheUpgradeAndNothingIsLost)
{
    fillOldFile(VederID().deVidur());
    resetVederID();
    const QString pristine = path("pristine.mdb");
    ASSERT_TRUE(QFile::copy(path("VIDUR.mdb"), pristine));

    // The walk uninterrupted, once here (which also readies what the program
    // builds once per run) and once in a child to count its statements.
    QuietWindow first;
    ASSERT_TRUE(checkDataFile(first));
    const QString expected = contents();
    ASSERT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString(), versionStamp());
    restore(pristine);
    QList<long> commits;
    const long total = startInChild(0, &commits);
    ASSERT_GT(total, 0);
    ASSERT_EQ(contents(), expected);

    // Right after each transaction (where a step that is half done shows),
    // and points spread over the walk, the first statement and the last included.
    QList<long> points;
    for (long commit : commits)
        if (commit < total)
            points << commit + 1;
    constexpr int kSpread = 10;
    for (int i = 0; i < kSpread; ++i)
        points << 1 + (total - 1) * i / (kSpread - 1);
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    for (long killAt : points) {
        SCOPED_TRACE(QStringLiteral("killed at statement %1 of %2").arg(killAt).arg(total).toStdString());
        restore(pristine);
        ASSERT_EQ(startInChild(killAt), -1);

        ui->messages.clear();
        QuietWindow window;
        ASSERT_TRUE(checkDataFile(window));
        for (const ShownMessage& m : ui->messages)
            EXPECT_NE(m.title, "Zestrel Error") << m.prompt.toStdString();
        // A step done again fails on what it already did: the engine's text,
        // on one line, without the damage sentence of a message box.
        for (const QString& line : logLines(path("ZLLog.txt")))
            EXPECT_FALSE(line.contains(QLatin1Char('\r')) || line.contains(QLatin1String("damaged")))
                << line.toStdString();
        EXPECT_EQ(contents(), expected);
        if (HasFailure())
            break;
    }
}
