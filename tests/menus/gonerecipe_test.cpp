// A menu line whose recipe another program deleted: the planner marks its
// Recipe cell, its stored cost still counts in the menu's total, the shopping
// list names it once, and a save keeps the line as stored.

#include "plannerfixture.h"

#include "data/localenumber.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

class GoneRecipeTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        addIngredient(1, "Flour", 8);
        addIngredient(2, "Carrots", 2);
        addIngredientLine(100001, 1, 1);   // Roast Chicken
        addIngredientLine(100002, 2, 2);   // Glazed Carrots
        menu = addMenu(ann, QDate::currentDate().addDays(2), "Tuesday");
        addMenuLine(menu, 100001, 3, 1, 4, 10);
        addMenuLine(menu, 100002, 3, 2, 4, 3);
        addMenuLine(menu, 100002, 3, 2, 8, 6);
    }
    qint64 menu = 0;
};

TEST_F(GoneRecipeTest, TheLineIsMarkedItsCostCountsAndTheShoppingListNamesItOnce)
{
    const QString gone = QStringLiteral("Recipe 100002 (no longer in the data file)");
    const struct {
        const char* how;
        const char* sql;           // what another program did
        const char* carrotsTitle;  // the carrots lines' Recipe cell
        QStringList items;         // generated
        int said;                  // how many times the shopping message names the recipe
    } cases[] = {
        {"every recipe on file", "", "   - Glazed Carrots", {"Flour", "Carrots", "Carrots"}, 0},
        {"the recipe and its lines deleted",
         "DELETE FROM Recipes WHERE RecipeID=100002; DELETE FROM RecipeIngredients WHERE RecipeID=100002",
         "   - Recipe 100002 (no longer on file)", {"Flour"}, 1},
        {"the recipe row alone deleted", "DELETE FROM Recipes WHERE RecipeID=100002",
         "   - Recipe 100002 (no longer on file)", {"Flour"}, 1},
    };
    const QStringList stored = storedLines(menu);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        for (const QString& sql : QString(c.sql).split(';', Qt::SkipEmptyParts))
            exec(sql.trimmed());
        exec("DELETE FROM MenuShoppingItems");
        ui->messages.clear();
        frmMenu* w = openMenu(menu);
        EXPECT_TRUE(ui->messages.isEmpty());
        QTreeWidget* lv = lines(w);
        ASSERT_EQ(lv->topLevelItemCount(), 6);   // three headers, three lines
        EXPECT_EQ(lv->topLevelItem(1)->text(0), "Roast Chicken");
        for (const int row : {2, 3}) {
            QTreeWidgetItem* item = lv->topLevelItem(row);
            EXPECT_EQ(item->text(0), c.carrotsTitle);
            EXPECT_EQ(item->foreground(0).color() == QColor(Qt::red), c.said > 0);
            EXPECT_EQ(item->toolTip(0).contains("no longer in the data file"), c.said > 0);
        }
        // The stored costs are the menu's own: $10 + $3 + $6.
        EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), formatMoney(19));

        // The line's servings cannot be costed again without its recipe.
        clickLine(w, c.carrotsTitle);
        EXPECT_EQ(child<QWidget>(w, "txtServings")->isEnabled(), c.said == 0);
        EXPECT_TRUE(child<QWidget>(w, "txtlabels")->isEnabled());
        EXPECT_EQ(child<QLabel>(w, "lblCurrentMenuItemName")->text(), QString(c.carrotsTitle).mid(5));

        click(w, "cmdGenerateShoppingList");
        QStringList items;   // the item rows, under their section headers
        for (int i = 0; i < shopping(w)->topLevelItemCount(); ++i)
            if (shopping(w)->topLevelItem(i)->icon(0).isNull())
                items << shopping(w)->topLevelItem(i)->text(0);
        items.sort();
        QStringList expected = c.items;
        expected.sort();
        EXPECT_EQ(items, expected);
        ASSERT_EQ(ui->messages.size(), c.said);
        if (c.said)
            EXPECT_EQ(ui->messages[0].prompt.count(gone), 1) << ui->messages[0].prompt.toStdString();

        // A save of the menu keeps every line as stored.
        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("Wednesday");
        click(w, "cmdOK");
        EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), "Wednesday");
        EXPECT_EQ(storedLines(menu), stored);
        delete w;
    }
}

} // namespace
