// The finder with values another program stored as text: a cost per serving
// it cannot work out shows empty, the advanced search lists no recipe it
// could not check and says how many, and the favourites and the exclusion by
// service date say what they could not read.

#include "plannerfixture.h"
#include "data/storednumber.h"
#include "platform/msgbox.h"
#include "reports/reportformat.h"

#include <QHeaderView>
#include <QLabel>

#include <functional>

namespace {

class FinderReadsTest : public PlannerTest {
protected:
    QStringList listed(QWidget* w)
    {
        QStringList t = rowTexts(results(w));
        t.sort();
        return t;
    }
    QString costShown(QWidget* w, const char* title) { return listText(results(w), listRowOf(results(w), title), 2); }
    // The planner's Advanced Search, filled in and confirmed.
    void advancedSearch(frmMenu* w, std::function<void(QWidget*)> fill)
    {
        ui->modalHandlers[QStringLiteral("frmAdvSearchRecipe")] = [fill](QWidget* dlg) {
            fill(dlg);
            click(dlg, "cmdOK");
        };
        click(w, "cmdAdvanced");
    }
    static void nutrient(QWidget* dlg, const char* name, const char* comparison, const char* amount)
    {
        auto* parameter = child<QComboBox>(dlg, "DataComboParameter");
        parameter->setCurrentIndex(parameter->findText(QLatin1String(name)));
        auto* compare = child<QComboBox>(dlg, "ComboComparison");
        compare->setCurrentIndex(compare->findText(QLatin1String(comparison)));
        child<QLineEdit>(dlg, "txtAmount")->setText(QLatin1String(amount));
    }
};

} // namespace

// '4,50' over 8 servings is no $0.50: the finder, its favourites and the
// design text of its command all leave it empty.
TEST_F(FinderReadsTest, ACostPerServingOfATextCostIsEmpty)
{
    addRecipe({100005, "Comma Pie", 1, 3, 4.5, 8});
    addRecipe({100006, "Worded Servings", 1, 3, 9, 3});
    exec("UPDATE Recipes SET Cost='4,50' WHERE RecipeID=100005");
    exec("UPDATE Recipes SET Servings='eight' WHERE RecipeID=100006");
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?1, 100005), (?1, 100006), (?1, 100001)", {ann});
    frmMenu* w = newMenu();
    EXPECT_EQ(costShown(w, "Comma Pie"), "");
    EXPECT_EQ(costShown(w, "Worded Servings"), "");
    EXPECT_EQ(costShown(w, "Roast Chicken"), "$2.50");
    // Sorted by cost, they sort apart from the figures, never as $0.00.
    results(w)->header()->sectionClicked(2);
    const QStringList costs = rowTexts(results(w), 2);
    ASSERT_GE(costs.size(), 3);
    EXPECT_NE(costs.first(), "");
    EXPECT_EQ(costs.mid(costs.size() - 2), (QStringList{"", ""}));

    click(w, "cmdFavorites");
    EXPECT_EQ(listed(w), (QStringList{"Comma Pie", "Roast Chicken", "Worded Servings"}));
    EXPECT_EQ(costShown(w, "Comma Pie"), "");
    EXPECT_EQ(costShown(w, "Worded Servings"), "");
    EXPECT_EQ(costShown(w, "Roast Chicken"), "$2.50");
    EXPECT_TRUE(ui->messages.isEmpty());

    // The same division stands in the favourites' and the search's commands.
    for (const char* command : {"Favorites", "RecipeSearch"}) {
        SCOPED_TRACE(command);
        RecordSet& rs = VederID().rs(QLatin1String(command));
        if (rs.isOpen())
            rs.close();
        if (QLatin1String(command) == QLatin1String("Favorites"))
            VederID().run(QLatin1String(command));
        else
            VederID().run(QLatin1String(command), {ann});
        ASSERT_TRUE(rs.find(QStringLiteral("RecipeID = 100005")));
        EXPECT_TRUE(StoredNumber::of(rs.value(QStringLiteral("Cost/Serv"))).isUnreadable());
        rs.close();
    }
}

// "Calories > 1000" lists no recipe whose Calories is 'many', nor "Cost per
// serving <= 15" one whose Cost is '4,50': each is counted and said.
TEST_F(FinderReadsTest, TheAdvancedSearchListsNoRecipeItCouldNotCheckAndCountsThem)
{
    addRecipe({100005, "Hearty Pie", 1, 3, 12, 2});
    addRecipe({100006, "Worded Calories", 1, 3, 4, 2});
    addRecipe({100007, "Comma Cost", 1, 3, 4.5, 2});
    addRecipe({100008, "Dear And Worded", 1, 3, 90, 2});
    exec("UPDATE Recipes SET Calories=1200 WHERE RecipeID IN (100005, 100007)");
    exec("UPDATE Recipes SET Calories='many' WHERE RecipeID IN (100006, 100008)");
    exec("UPDATE Recipes SET Cost='4,50' WHERE RecipeID=100007");
    frmMenu* w = newMenu();

    advancedSearch(w, [](QWidget* dlg) { nutrient(dlg, "Calories", "Greater than", "1000"); });
    EXPECT_EQ(listed(w), (QStringList{"Comma Cost", "Hearty Pie"}));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "2 recipes could not be checked: their Calories could not be read. They are not listed.");
    EXPECT_EQ(ui->messages[0].title, "Recipe Advanced Search");

    ui->messages.clear();
    advancedSearch(w, [](QWidget* dlg) { child<QLineEdit>(dlg, "txtCostServing")->setText("15"); });
    EXPECT_EQ(listed(w), (QStringList{"Beef Stew", "Glazed Carrots", "Green Salad", "Hearty Pie", "Roast Chicken",
                                      "Worded Calories"}));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "1 recipe could not be checked: its Cost or Servings could not be read. It is not listed.");

    // Both: a recipe that fails one condition is known not to match, whatever
    // the other could not read.
    ui->messages.clear();
    advancedSearch(w, [](QWidget* dlg) {
        nutrient(dlg, "Calories", "Greater than", "1000");
        child<QLineEdit>(dlg, "txtCost")->setText("50");
    });
    EXPECT_EQ(listed(w), (QStringList{"Hearty Pie"}));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "2 recipes could not be checked: their Cost or Calories could not be read. They are not listed.");

    // Every value read: nothing to say.
    ui->messages.clear();
    advancedSearch(w, [](QWidget* dlg) { nutrient(dlg, "Calories", "Less than", "1000"); });
    EXPECT_EQ(listed(w), (QStringList{"Beef Stew", "Glazed Carrots", "Green Salad", "Roast Chicken"}));
    EXPECT_EQ(ui->messages.size(), 1);   // 'many' again
    ui->messages.clear();
    exec("UPDATE Recipes SET Calories=5 WHERE Calories='many'");
    advancedSearch(w, [](QWidget* dlg) { nutrient(dlg, "Calories", "Less than", "1000"); });
    EXPECT_TRUE(ui->messages.isEmpty());
}

// A favourite whose recipe id cannot be read is said, and the count shows it.
TEST_F(FinderReadsTest, AFavoriteThatCannotBeReadIsSaid)
{
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?1, 100003), (?1, 'stew'), (?1, 7.5)", {ann});
    frmMenu* w = newMenu();
    click(w, "cmdFavorites");
    EXPECT_EQ(listed(w), QStringList{"Beef Stew"});
    EXPECT_EQ(child<QLabel>(w, "Label1_8")->text(), "Recipes:1 (2 could not be read)");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "2 favorite recipes of this customer could not be read. They are not listed.");

    // Another search counts its own rows again.
    click(w, "cmdSearch");
    EXPECT_EQ(child<QLabel>(w, "Label1_8")->text(), "Recipes:4");
    EXPECT_EQ(ui->messages.size(), 1);
}

// A menu line whose recipe id cannot be read names no recipe to exclude: the
// menus that hold one, served on or after the date chosen, are named.
TEST_F(FinderReadsTest, TheExclusionNamesTheMenusItCouldNotCheck)
{
    const QDate today = QDate::currentDate();
    const qint64 before = addMenu(ann, today.addDays(-30));
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (?, 'old', 1, 1, 1, 1)",
         {before});
    const qint64 mid = addMenu(ann, today.addDays(-10));
    addMenuLine(mid, 100001, 3);
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (?, 'abc', 1, 1, 1, 1)",
         {mid});
    const qint64 late = addMenu(ann, today.addDays(-5));
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (?, '42a', 1, 1, 1, 1)",
         {late});
    const qint64 other = addMenu(addCustomer("Bob", "Jones"), today.addDays(-3));
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (?, 'x', 1, 1, 1, 1)",
         {other});
    frmMenu* w = openMenu(addMenu(ann, today));
    auto* dates = child<QComboBox>(w, "comboExclude");
    const int from = dates->findData(today.addDays(-10));
    ASSERT_GT(from, 0);
    dates->setCurrentIndex(from);
    Q_EMIT dates->activated(from);
    click(w, "cmdSearch");
    EXPECT_EQ(listed(w), (QStringList{"Beef Stew", "Glazed Carrots", "Green Salad"}));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              QStringLiteral("The menus of %1 and %2 could not be checked: a recipe on each could not be read. "
                             "Recipes served on them may be listed.")
                  .arg(shortDateText(today.addDays(-10)), shortDateText(today.addDays(-5))));

    // Without the exclusion nothing is checked, nor said.
    ui->messages.clear();
    dates->setCurrentIndex(0);
    Q_EMIT dates->activated(0);
    click(w, "cmdSearch");
    EXPECT_TRUE(ui->messages.isEmpty());
}
