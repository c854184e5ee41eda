// A data file another program holds (a write transaction left open) is said
// in words at every write that meets it, the engine's text goes to the log,
// nothing is written and the window keeps what the cook typed.

#include "listrows.h"
#include "testenv.h"

#include "customers/frmCustDetail.h"
#include "customers/frmCustList.h"
#include "customers/opencustomer.h"
#include "data/errors.h"
#include "data/recordset.h"
#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmUpdRecipeNutr.h"
#include "ingredients/openingredient.h"
#include "menus/frmMenu.h"
#include "menus/frmMenuList.h"
#include "platform/busywait.h"
#include "platform/modal.h"
#include "recipes/frmReciList.h"
#include "recipes/frmRecipe.h"
#include "sharedui/frmOptions.h"
#include "sharedui/windowdirectory.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <sqlite3.h>

#include <functional>

namespace {

// The closing words of every held-file message; each site puts its own first line before them.
const QString kInUse = QStringLiteral("The data file is in use by another program: close that program and try again.");

constexpr qint64 kRecipe = 100001;
// The same value as kRecipe, used in another table.
constexpr qint64 kIngredient = 100001;

// Another program's connection with a write transaction left open.
class OtherProgram {
public:
    // Uses its own SQLite connection, apart from the program's.
    explicit OtherProgram(const QString& file)
    {
        sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        // BEGIN IMMEDIATE takes the write lock at once, and held() reports whether it did; until
        // destruction, a write on another connection meets SQLITE_BUSY, whose text is 'database is
        // locked'.
        m_held = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~OtherProgram()
    {
        // ROLLBACK releases the lock without changing the file; the destructor runs at the end of
        // each test block and frees the file for what follows.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(m_db);
    }
    // Not copyable, so the one connection is rolled back and closed exactly once.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    bool held() const { return m_held; }

private:
    sqlite3* m_db = nullptr;
    bool m_held = false;
};

template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    // A null widget or a name that is not found gives null, and the EXPECT records the name while
    // the test goes on.
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class HeldFileTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The program's own wait, as long as the other program may take, is
        // not what is tested here.
        m_limit = busyWaitLimit();
        // The limit drops to 50, so a write gives up quickly against the held file; the old limit
        // is saved just above and restored at tear-down.
        setBusyWaitLimit(50);
        // One ingredient, one recipe that uses it, and a customer with one menu, so each write
        // site has a row to change.
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Protein, Grouping) "
             "VALUES (?, 'Salt', 'Salt', 100, 10, 1, 23)",
             {kIngredient});
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Calories) "
             "VALUES (?, 'Marinara Sauce', 1, 2, 4, 5.5, 78)",
             {kRecipe});
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (?, ?, 0, 1, '1', 1, '', 1)",
             {kRecipe, kIngredient});
        exec("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES ('Ann', 'Smith', 0)");
        // customer and menu keep the rowids that SQLite assigned, for the sites that open them.
        customer = scalar("SELECT last_insert_rowid()").toLongLong();
        exec("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total) "
             "VALUES (?, '2026-12-20 00:00:00', 'first note', 0, 0, 0)",
             {customer});
        menu = scalar("SELECT last_insert_rowid()").toLongLong();
    }
    void TearDown() override
    {
        closeWindows();
        setBusyWaitLimit(m_limit);
        ProgramFolderTest::TearDown();
    }
    static void closeWindows()
    {
        // Windows are gathered as QPointers before any is deleted; if deleting one also deletes
        // another, that pointer reads null and deleting null does nothing.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")))
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        // Runs deferred deletions, so windows that called deleteLater are gone too.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every table, every row and column, as stored.
    QString dump()
    {
        // Lists every table in sqlite_master, then dumps each one's rows as text.
        QStringList rows;
        const QStringList tables =
            scalar("SELECT group_concat(name, ',') FROM sqlite_master WHERE type='table'").toString().split(',');
        for (const QString& table : tables) {
            // For each table it builds an expression joining its columns quoted and separated by
            // '|', for columns Name and Cost quote("Name") || '|' || quote("Cost").
            const QString columns =
                scalar("SELECT group_concat('quote(\"' || name || '\")', ' || ''|'' || ') FROM pragma_table_info(?)",
                       {table})
                    .toString();
            // Rows are sorted by that text, so two dumps are equal only when every table holds the
            // same rows, whatever the order of storage.
            rows << table
                 << scalar(QStringLiteral("SELECT group_concat(r, char(10)) FROM (SELECT %1 AS r FROM \"%2\" ORDER BY 1)")
                               .arg(columns, table))
                        .toString();
        }
        return rows.join(QLatin1Char('\n'));
    }
    QString log() const
    {
        QFile f(path("ZLLog.txt"));
        // A missing log reads as empty, which then fails the check for the engine's text.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Saves through the window's mnuSave action, as the cook would.
    static void save(QWidget* w) { child<QAction>(w, "mnuSave")->trigger(); }
    static void select(QAbstractItemView* lv, const QString& text, int column = 0)
    {
        // Fails if no row shows the text in that column; otherwise it clears the selection and
        // selects only that row.
        const int row = listRowOf(lv, text, column);
        ASSERT_GE(row, 0) << text.toStdString();
        lv->clearSelection();
        selectListRow(lv, row);
    }

public:
    // Public, so the site lambdas that take a HeldFileTest& can read the ids.
    qint64 customer = 0;
    qint64 menu = 0;

private:
    int m_limit = 0;
};

// Each write site: `act` opens the window, makes an edit and writes; it
// returns what the window still holds afterwards (the edit), empty for a
// site with nothing typed.
struct Site {
    const char* name;
    QString said;   // the whole message
    std::function<QString(HeldFileTest&)> act;
    // What act must return: the edit still in the window, or empty where nothing was typed.
    QString kept;
};

TEST_F(HeldFileTest, EveryWriteSaysTheHeldFileInWordsAndWritesNothing)
{
    // The same save runs first with the file free, then as the first held site.
    auto ingredientSave = [](HeldFileTest&) {
        openIngredientDetail(QStringLiteral("edit"), qint32(kIngredient), nullptr);
        QWidget* w = windowOf<frmIngrDetail>(windowDirectory().fIngrDetail);
        child<QLineEdit>(w, "txtName")->setText(QStringLiteral("Sea Salt"));
        save(w);
        return child<QLineEdit>(w, "txtName")->text();
    };
    const Site sites[] = {
        {"ingredient save", "The ingredient could not be saved.\r" + kInUse, ingredientSave, "Sea Salt"},
        {"recipe save", "The recipe could not be saved.\r" + kInUse,
         [](HeldFileTest&) {
             auto* w = new frmRecipe;
             w->psCommand = QStringLiteral("edit");
             w->plEditID = qint32(kRecipe);
             w->show();
             QApplication::processEvents();
             child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Marinara Sauce Deluxe"));
             save(w);
             // The title is returned only while the window still counts its record as changed, so
             // a window that dropped the edit returns empty and fails the comparison.
             return w->recordChanged() ? child<QLineEdit>(w, "txtTitle")->text() : QString();
         },
         "Marinara Sauce Deluxe"},
        {"recipe list delete", "No recipe was deleted.\r" + kInUse,
         [](HeldFileTest&) {
             auto* w = new frmReciList;
             w->show();
             select(child<QTreeView>(w, "lvResults"), QStringLiteral("Marinara Sauce"));
             child<QAbstractButton>(w, "cmdDelete")->click();
             return QString();
         },
         ""},
        {"recipe list copy", "The recipe could not be copied.\r" + kInUse,
         [](HeldFileTest&) {
             auto* w = new frmReciList;
             w->show();
             select(child<QTreeView>(w, "lvResults"), QStringLiteral("Marinara Sauce"));
             child<QAbstractButton>(w, "cmdDuplicate")->click();
             return QString();
         },
         ""},
        {"customer save", "The customer could not be saved.\r" + kInUse,
         [](HeldFileTest& t) {
             openCustomerDetail(QStringLiteral("edit"), qint32(t.customer), nullptr);
             QApplication::processEvents();
             QWidget* w = windowOf<frmCustDetail>(windowDirectory().fCustDetail);
             child<QLineEdit>(w, "txtFirstName")->setText(QStringLiteral("Anna"));
             save(w);
             return child<QLineEdit>(w, "txtFirstName")->text();
         },
         "Anna"},
        {"customer list delete", "The customers could not be removed.\r" + kInUse,
         [](HeldFileTest&) {
             auto* w = new frmCustList;
             w->show();
             auto* lv = child<QTreeWidget>(w, "lvResults");
             for (int i = 0; i < lv->topLevelItemCount(); ++i)
                 lv->topLevelItem(i)->setSelected(lv->topLevelItem(i)->text(0).contains(QLatin1String("Smith")));
             child<QAbstractButton>(w, "cmdDelete")->click();
             return QString();
         },
         ""},
        {"menu save", "The menu could not be saved.\r" + kInUse,
         [](HeldFileTest& t) {
             auto* w = new frmMenu;
             w->prepare(QStringLiteral("edit"), qint32(t.menu), nullptr);
             w->show();
             QApplication::processEvents();
             child<QPlainTextEdit>(w, "txtNotes")->setPlainText(QStringLiteral("second note"));
             save(w);
             return child<QPlainTextEdit>(w, "txtNotes")->toPlainText();
         },
         "second note"},
        {"menu list delete", "No menu was deleted.\r" + kInUse,
         [](HeldFileTest& t) {
             auto* w = new frmMenuList;
             w->show();
             // The list shows the menu number zero-padded to four digits in column 2, so menu 7 is
             // looked for as 0007.
             select(child<QTreeView>(w, "lvResults"), QStringLiteral("%1").arg(t.menu, 4, 10, QLatin1Char('0')), 2);
             child<QAbstractButton>(w, "cmdDelete")->click();
             return QString();
         },
         ""},
        {"preferences", "The store locations could not be saved; nothing of them was changed.\r\r" + kInUse,
         [](HeldFileTest&) {
             auto* w = new frmOptions;
             w->show();
             child<QLineEdit>(w, "txtChefName")->setText(QStringLiteral("Bea"));
             child<QAbstractButton>(w, "cmdApply")->click();
             return child<QLineEdit>(w, "txtChefName")->text();
         },
         "Bea"},
    };

    // Nothing holds the file: the ingredient save goes through, as ever.
    {
        ui->messages.clear();
        EXPECT_EQ(ingredientSave(*this), "Sea Salt");
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
        EXPECT_EQ(scalar("SELECT Name FROM Ingredients WHERE IngredientID=?", {kIngredient}).toString(), "Sea Salt");
        closeWindows();
        // The name is put back to Salt, so the held sites start from SetUp's rows.
        exec("UPDATE Ingredients SET Name='Salt' WHERE IngredientID=?", {kIngredient});
    }

    for (const Site& site : sites) {
        SCOPED_TRACE(site.name);
        const QString before = dump();
        // Each site starts from no log and no messages, with a dump of the file to compare
        // against.
        QFile::remove(path("ZLLog.txt"));
        ui->messages.clear();
        QString kept;
        {
            // other lives only inside this block, and its rollback releases the file before the
            // checks read it.
            OtherProgram other(path("VIDUR.mdb"));
            ASSERT_TRUE(other.held());
            kept = site.act(*this);
        }
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_EQ(ui->messages.last().prompt, site.said);
        // The message is in words; the engine's own text appears only in the log.
        EXPECT_TRUE(log().contains("database is locked")) << log().toStdString();
        EXPECT_EQ(kept, site.kept);
        // No transaction is left open to be committed by a later write.
        EXPECT_NE(sqlite3_get_autocommit(VederID().deVidur().handle()), 0);
        EXPECT_EQ(dump(), before);
        // Windows are closed between sites so that none of them carries over to the next site.
        closeWindows();
    }
}

// The import stops before anything is written, in words; the batch that
// brings the recipes up to date keeps the engine's code, so that the save it
// runs in says the held file in words too.
TEST_F(HeldFileTest, TheImportAndTheNutritionBatchSayTheHeldFile)
{
    QTemporaryDir files;
    const QString exchange = files.path() + QStringLiteral("/marinara.zle");
    QList<qint64> ids{kRecipe};
    ui->fileAnswers.push_back(exchange);
    // The export writes marinara.zle; the rows are then deleted so the import has something to
    // write.
    doExportRecipes(ids);
    ASSERT_TRUE(QFile::exists(exchange));
    exec("DELETE FROM RecipeIngredients WHERE RecipeID=?", {kRecipe});
    exec("DELETE FROM Recipes WHERE RecipeID=?", {kRecipe});
    exec("DELETE FROM Ingredients WHERE IngredientID=?", {kIngredient});

    const QString before = dump();
    ui->messages.clear();
    {
        OtherProgram other(path("VIDUR.mdb"));
        ASSERT_TRUE(other.held());
        // The file answer is queued inside the held block, so the import meets the lock when it
        // writes.
        ui->fileAnswers.push_back(exchange);
        EXPECT_FALSE(doImportRecipes());
    }
    ASSERT_FALSE(ui->messages.isEmpty());
    // This message uses \r\n\r\n where the sites above use \r.
    EXPECT_EQ(ui->messages.last().prompt, "The import stopped: the data file could not be written. Nothing of this "
                                          "file was imported.\r\n\r\n" + kInUse);
    EXPECT_TRUE(log().contains("database is locked")) << log().toStdString();
    EXPECT_EQ(dump(), before);

    // Free again, the same file imports.
    ui->messages.clear();
    ui->fileAnswers.push_back(exchange);
    // Once the file is free, the same file imports, and exactly one Marinara Sauce exists.
    EXPECT_TRUE(doImportRecipes());
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes WHERE Title='Marinara Sauce'").toInt(), 1);

    const qint64 salt = scalar("SELECT IngredientID FROM Ingredients WHERE Name='Salt'").toLongLong();
    // The batch runs modally on the ingredient id the import gave Salt, and it meets the held
    // file.
    frmUpdRecipeNutr batch;
    batch.IngrID = qint32(salt);
    {
        OtherProgram other(path("VIDUR.mdb"));
        ASSERT_TRUE(other.held());
        showModal(&batch, nullptr);
    }
    EXPECT_TRUE(batch.bFailed);
    // failureInWords gives back kInUse from the kept code, which shows that the batch kept the
    // engine's code and not only its text.
    EXPECT_EQ(failureInWords(QStringLiteral("The batch:"), DataError(batch.sError, batch.errorCode)), kInUse);
}

} // namespace
