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

// A row with text where a number belongs cannot be shown nor written back:
// its whole list counts as not read and is kept as stored.
TEST_F(CustReadsTest, ARowWithTextForANumberKeepsItsListAsStored)
{
    const struct {
        const char* insert;
        const char* table;
        const char* list;
        const char* frame;
        const char* what;
    } cases[] = {
        {"INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?1, 100001), (?1, 'peanut oil')",
         "ExcludeIngredients", "lvExcludedIngredients", "Frame7", "excluded ingredients"},
        {"INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?1, 'stew')", "FavoriteRecipes", "lvFavRecipes",
         "Frame6", "favorite recipes"},
        {"INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?1, 1, '>', 'lots')",
         "NutritionalParametersToCustomers", "lvParameters", "Frame8", "nutritional parameters"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        exec(c.insert, {ann});
        const QString rowsSql = QStringLiteral("SELECT group_concat(quote(%1), ',') FROM %2 WHERE CustomerID=?")
                                    .arg(c.table == QLatin1String("NutritionalParametersToCustomers")
                                             ? "Amount"
                                             : (c.table == QLatin1String("FavoriteRecipes") ? "RecipeID"
                                                                                              : "IngredientID"),
                                         c.table);
        const QString before = scalar(rowsSql, {ann}).toString();
        ui->messages.clear();
        frmCustDetail* d = openDetail("edit", ann);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(
            QStringLiteral("The %1 of this customer could not be read. They are shown read-only").arg(c.what)))
            << ui->messages[0].prompt.toStdString();
        EXPECT_TRUE(child<QGroupBox>(d, c.frame)->title().endsWith("(could not be read)"));
        EXPECT_FALSE(child<QWidget>(d, c.list)->isEnabled());
        savePhone(d, "555-0111");
        d->close();
        EXPECT_EQ(scalar(rowsSql, {ann}).toString(), before);
        exec(QStringLiteral("DELETE FROM %1").arg(c.table));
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
