// The customer editor's reads that fail: each list is named, shown read-only
// under "(could not be read)", and left as stored by a later save.

#include "custtest.h"

#include "platform/msgbox.h"
#include "reports/reportformat.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class CustReadsTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        boston = city("Boston");
        ann = customer("Ann", "Lee");
        exec("UPDATE Customers SET CityID=?, StateID=5 WHERE CustomerID=?", {boston, ann});
        recipe(100001, "Stew");
        ingredient(100001, "Peanut");
    }
    QString log() const
    {
        QFile f(path("ZLLog.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Types a new phone number and saves: nothing is asked or refused.
    void savePhone(frmCustDetail* d, const QString& phone)
    {
        auto* box = child<QLineEdit>(d, "txtHomePhone");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, phone);
        child<QToolButton>(d, "cmdOK")->click();
        EXPECT_FALSE(d->hasUnsavedChanges());
        EXPECT_EQ(scalar("SELECT HomePhone FROM Customers WHERE CustomerID=?", {ann}).toString(), phone);
    }
    QString placeAsStored() { return scalar("SELECT CityID || '/' || StateID FROM Customers WHERE CustomerID=?", {ann}).toString(); }

    int boston = 0, ann = 0;
};

} // namespace

// Without the list of cities (or states) the stored one cannot be shown; the
// save keeps it, and closing does not take the empty box for a cleared city.
TEST_F(CustReadsTest, ACityOrStateListNotReadKeepsTheStoredOne)
{
    const struct {
        const char* table;
        const char* combo;
        const char* message;
    } cases[] = {
        {"Cities", "Combo1",
         "The cities could not be read, so the customer's city is shown read-only, and saving the customer "
         "leaves it as it is stored."},
        {"States", "Combo2",
         "The states could not be read, so the customer's state is shown read-only, and saving the customer "
         "leaves it as it is stored."},
    };
    const QString before = placeAsStored();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ui->messages.clear();
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO Away").arg(c.table));
        frmCustDetail* d = openDetail("edit", ann);
        ASSERT_TRUE(d);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(c.message)) << ui->messages[0].prompt.toStdString();
        auto* combo = child<QComboBox>(d, c.combo);
        EXPECT_FALSE(combo->isEnabled());
        EXPECT_EQ(combo->placeholderText(), "(could not be read)");

        savePhone(d, QStringLiteral("555-01%1").arg(c.combo));
        EXPECT_TRUE(d->close());
        EXPECT_EQ(ui->messages.size(), 1);   // nothing asked
        exec(QStringLiteral("ALTER TABLE Away RENAME TO %1").arg(c.table));
        EXPECT_EQ(placeAsStored(), before);
        EXPECT_TRUE(log().contains(QStringLiteral("Customer editor: the %1 could not be read: ")
                                       .arg(QString::fromLatin1(c.table).toLower())))
            << log().toStdString();
    }

    // Both lists read, the city and state are there to change.
    frmCustDetail* d = openDetail("edit", ann);
    EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), "Boston");
    EXPECT_TRUE(child<QComboBox>(d, "Combo1")->isEnabled());
}

// A history that cannot be read is told when its tab is shown, captioned,
// and the customer saves as ever.
TEST_F(CustReadsTest, AHistoryNotReadIsNamedOnItsTab)
{
    exec("INSERT INTO Menus (CustomerID, Date, Total) VALUES (?, '2026-01-05 00:00:00', 40)", {ann});
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) "
         "VALUES (last_insert_rowid(), 100001, 1, 1, 1, 5)");
    exec("ALTER TABLE RecipesToMenus RENAME TO Away");
    frmCustDetail* d = openDetail("edit", ann);
    ASSERT_TRUE(d);
    EXPECT_TRUE(ui->messages.isEmpty());   // read when their tabs are shown

    const struct {
        int tab;
        const char* frame;
        const char* grid;
        const char* message;
    } cases[] = {
        {3, "Frame5", "datagridMenuHistory", "The menu history of this customer could not be read."},
        {4, "Frame4", "datagridRecipeHistory", "The recipe history of this customer could not be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        ui->messages.clear();
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(c.tab);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(c.message)) << ui->messages[0].prompt.toStdString();
        EXPECT_TRUE(child<QGroupBox>(d, c.frame)->title().endsWith("(could not be read)"));
        EXPECT_EQ(child<QTableWidget>(d, c.grid)->rowCount(), 0);
    }
    savePhone(d, "555-0100");
    exec("ALTER TABLE Away RENAME TO RecipesToMenus");

    // Read again with the next customer shown, the caption goes.
    d->close();
    ui->messages.clear();
    d = openDetail("edit", ann);
    child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(child<QGroupBox>(d, "Frame5")->title(), "Menu History");
    EXPECT_EQ(child<QTableWidget>(d, "datagridMenuHistory")->rowCount(), 1);
}

// A list with a row another program wrote with text where a number belongs
// shows every row, that value's place marked; it stays read-only, and a save
// of the rest of the customer leaves its rows as stored, byte for byte. The
// other lists are written again as they are shown (new ids, same values).
TEST_F(CustReadsTest, AListWithAnUnreadableRowShowsEveryRowReadOnly)
{
    ingredient(100002, "Shrimp");
    const struct {
        const char* insert;   // the rows of one list; the others hold one readable row each
        const char* table;
        const char* list;
        const char* frame;
        const char* add;
        const char* what;      // named in the message; none when every value reads
        QStringList shown;
        QStringList tips;      // of each row, in order
    } cases[] = {
        {"INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?1, 100001), (?1, 'stew'), (?1, 42.5)",
         "FavoriteRecipes", "lvFavRecipes", "Frame6", "cmdAddRecipe", "favorite recipes",
         {"could not be read", "could not be read", "Stew"},
         {"Could not be read: RecipeID.", "Could not be read: RecipeID.", ""}},
        {"INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?1, 100001), (?1, 'peanut oil'), "
         "(?1, 100002)",
         "ExcludeIngredients", "lvExcludedIngredients", "Frame7", "cmdAddIngredient", "excluded ingredients",
         {"Peanut", "could not be read", "Shrimp"}, {"", "Could not be read: IngredientID.", ""}},
        {"INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?1, 1, '>', 10), (?1, 1, '<', '12 EUR'), (?1, 'kcal', '>', 5), (?1, 1, '<', NULL)",
         "NutritionalParametersToCustomers", "lvParameters", "Frame8", "cmdAddParameter", "nutritional parameters",
         {"Greater than 10 Calories", "Less than (could not be read) Calories", "Greater than 5 (could not be read)",
          "Less than  Calories"},
         {"", "Could not be read: Amount.", "Could not be read: NutritionalParametersID.", ""}},
        {"INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?1, 100001)", "FavoriteRecipes",
         "lvFavRecipes", "Frame6", "cmdAddRecipe", nullptr, {"Stew"}, {""}},
    };
    const char* const tables[] = {"FavoriteRecipes", "ExcludeIngredients", "NutritionalParametersToCustomers"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.insert);
        for (const char* t : tables)
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100001)", {ann});
        exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100001)", {ann});
        exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
             "VALUES (?, 1, '<', 2000)", {ann});
        exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        exec(c.insert, {ann});
        // A list read whole is written again with new ids; one not read is kept as stored.
        auto fileNow = [&] {
            QStringList out = dump("Customers") + dump("Cities");
            for (const char* t : tables)
                out << QLatin1String(t) << dump(QLatin1String(t), c.what && qstrcmp(t, c.table) == 0 ? QStringList()
                                                                                                  : QStringList{"id"});
            return out;
        };
        const QStringList before = fileNow();
        ui->messages.clear();
        frmCustDetail* d = openDetail("edit", ann);
        ASSERT_TRUE(d);
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(c.table == QLatin1String("NutritionalParametersToCustomers") ? 2 : 1);
        auto* lv = child<QTreeWidget>(d, c.list);
        EXPECT_EQ(rows(d, c.list), c.shown);
        QStringList tips;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            tips << lv->topLevelItem(i)->toolTip(0);
        EXPECT_EQ(tips, c.tips);
        if (c.what) {
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_TRUE(ui->messages[0].prompt.startsWith(
                QStringLiteral("The %1 of this customer could not be read. They are shown read-only").arg(c.what)))
                << ui->messages[0].prompt.toStdString();
        } else {
            EXPECT_TRUE(ui->messages.isEmpty());
        }
        EXPECT_EQ(child<QGroupBox>(d, c.frame)->title().endsWith("(could not be read)"), c.what != nullptr);
        // Read-only, yet shown as usual: it scrolls, and nothing in it can be picked.
        EXPECT_TRUE(lv->isEnabled());
        EXPECT_EQ(child<QWidget>(d, c.add)->isEnabled(), !c.what);
        QTest::mouseClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(0)).center());
        EXPECT_EQ(lv->selectedItems().isEmpty(), c.what != nullptr);
        if (c.what && qstrcmp(c.list, "lvParameters") == 0) {
            QTest::mouseDClick(lv->viewport(), Qt::LeftButton, {}, lv->visualItemRect(lv->topLevelItem(0)).center());
            EXPECT_TRUE(ui->modalsShown.isEmpty());
        }

        savePhone(d, "555-0111");
        d->close();
        exec("UPDATE Customers SET HomePhone=NULL WHERE CustomerID=?", {ann});
        EXPECT_EQ(fileNow(), before);
    }
}

namespace {

class CustHistoryReadsTest : public CustReadsTest {
protected:
    qint64 menu(const char* date, double total)
    {
        exec("INSERT INTO Menus (CustomerID, Date, Total) VALUES (?, ?, ?)", {ann, QString::fromLatin1(date), total});
        return scalar("SELECT last_insert_rowid()").toLongLong();
    }
    void line(qint64 menuId, const QVariant& recipe, const QVariant& cost)
    {
        exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (?, ?, 1, 1, 1, ?)",
             {menuId, recipe, cost});
    }
    static QStringList column(QTableWidget* grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->item(r, c)->text();
        return out;
    }
};

} // namespace

// A line's cost stored as text is no part of a sum: the menu's cost and the
// total show empty, said, never the cost read as far as it goes ('7,5' as 7).
TEST_F(CustHistoryReadsTest, AMenuCostWithATextLineIsEmptyNotAGuess)
{
    const qint64 comma = menu("2026-01-05 00:00:00", 40);
    line(comma, 100001, 9.5);
    line(comma, 100001, "7,5");
    line(comma, 100001, 5.5);
    const qint64 euro = menu("2026-02-05 00:00:00", 30);
    line(euro, 100001, "12 EUR");
    const qint64 read = menu("2026-03-05 00:00:00", 20);
    line(read, 100001, 4);
    line(read, 100001, 6);

    frmCustDetail* d = openDetail("edit", ann);
    ASSERT_TRUE(d);
    child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
    auto* grid = child<QTableWidget>(d, "datagridMenuHistory");
    EXPECT_EQ(column(grid, 0), (QStringList{QString::number(read), QString::number(euro), QString::number(comma)}));
    EXPECT_EQ(column(grid, 2), (QStringList{"$10.00", "", ""}));
    EXPECT_EQ(grid->item(2, 2)->toolTip(), "could not be read");
    EXPECT_EQ(column(grid, 3), (QStringList{"$20.00", "$30.00", "$40.00"}));
    auto* costTotal = child<QLineEdit>(d, "txtMhistCostTotal");
    EXPECT_EQ(costTotal->text(), "");
    EXPECT_EQ(costTotal->toolTip(), "could not be read");
    EXPECT_EQ(child<QLineEdit>(d, "txtMhistChargeTotal")->text(), "$90.00");
    auto* note = child<QLabel>(d, "lblMhistUnread");
    ASSERT_TRUE(note);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text(), "could not be read");

    // A range without the unread menus sums what it shows.
    child<QDateEdit>(d, "txtMenuHistoryDateFrom")->setDate(QDate(2026, 3, 1));
    EXPECT_EQ(costTotal->text(), "$10.00");
    EXPECT_FALSE(note->isVisible());
    EXPECT_TRUE(ui->messages.isEmpty());
}

// A menu line whose recipe id cannot be read is served all the same: the
// Recipe History lists it under its stored id, as the Menu History lists its menu.
TEST_F(CustHistoryReadsTest, ALineWhoseRecipeCannotBeReadStaysInTheRecipeHistory)
{
    recipe(100002, "apple tart");
    const qint64 first = menu("2026-01-05 00:00:00", 40);
    line(first, 100001, 5);
    line(first, "abc", 5);
    const qint64 second = menu("2026-02-05 00:00:00", 40);
    line(second, "abc", 5);
    line(second, 100002, 5);
    line(second, 42.5, 5);
    const qint64 third = menu("2026-03-05 00:00:00", 40);
    line(third, "abc", 5);

    frmCustDetail* d = openDetail("edit", ann);
    ASSERT_TRUE(d);
    child<QTabWidget>(d, "SSTab1")->setCurrentIndex(4);
    auto* grid = child<QTableWidget>(d, "datagridRecipeHistory");
    EXPECT_EQ(column(grid, 0), (QStringList{"apple tart", "Recipe 42.5 (could not be read)",
                                            "Recipe abc (could not be read)", "Stew"}));
    EXPECT_EQ(column(grid, 1), (QStringList{"1", "1", "3", "1"}));
    EXPECT_EQ(column(grid, 2).at(2), shortDateText(QDate(2026, 3, 5)));

    // Its range tests its last service, as for any recipe.
    child<QDateEdit>(d, "txtReciHistToDate")->setDate(QDate(2026, 2, 28));
    EXPECT_EQ(column(grid, 0), (QStringList{"apple tart", "Recipe 42.5 (could not be read)", "Stew"}));

    child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
    EXPECT_EQ(child<QTableWidget>(d, "datagridMenuHistory")->rowCount(), 3);
    EXPECT_TRUE(ui->messages.isEmpty());
}
