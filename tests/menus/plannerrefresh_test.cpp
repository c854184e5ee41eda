// The planner left open while other windows change the catalogue: on its
// return its lines show the recipes' titles and its shopping list the store
// sections as they are on file, and the menu stays unchanged.

#include "windowfocus.h"
#include "plannerfixture.h"

#include <QLabel>

namespace {

class PlannerRefreshTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES "
             "(60, 'Bulk Bin', 42), (61, 'Deli', 43)");
        menu = addMenu(ann, QDate::currentDate().addDays(1));
        addMenuLine(menu, 100001, 3);
        addMenuLine(menu, 100002, 3, 2);
        for (const auto& [name, section] : {std::pair{"bulk oats", 60}, {"ham", 61}, {"Carrots", 2}})
            exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, Amount, include, StoreSectionID) "
                 "VALUES (?, ?, 1, -1, ?)",
                 {menu, QString::fromLatin1(name), section});
        planner = openMenu(menu);
        planner->activateWindow();
        QApplication::processEvents();
    }
    void activateElsewhereAndBack() { ::activateElsewhereAndBack(planner); }
    static QStringList texts(QTreeWidget* lv)
    {
        QStringList out;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            out << lv->topLevelItem(i)->text(0);
        return out;
    }
    qint64 menu = 0;
    frmMenu* planner = nullptr;
};

TEST_F(PlannerRefreshTest, LinesShowTheRecipesTitlesOnFile)
{
    clickLine(planner, "Roast Chicken");
    // Another recipe editor saves the recipe under a new title.
    exec("UPDATE Recipes SET Title = 'Lemon Roast Chicken' WHERE RecipeID = 100001");
    exec("UPDATE Recipes SET Title = 'Honey Carrots' WHERE RecipeID = 100002");
    activateElsewhereAndBack();
    const QStringList shown{"FRESH SERVE", "Lemon Roast Chicken", "   - Honey Carrots", "REFRIGERATOR", "FREEZER"};
    EXPECT_EQ(texts(lines(planner)), shown);
    EXPECT_EQ(texts(child<QTreeWidget>(planner, "lvOverview")), shown);
    EXPECT_EQ(child<QLabel>(planner, "lblCurrentMenuItemName")->text(), "Lemon Roast Chicken");
    EXPECT_FALSE(planner->bChanged);
    EXPECT_TRUE(ui->messages.isEmpty());

}

TEST_F(PlannerRefreshTest, ShoppingListShowsTheStoreSectionsOnFile)
{
    ASSERT_EQ(texts(shopping(planner)),
              (QStringList{"PRODUCE - VEGETABLES", "Carrots", "BULK BIN", "bulk oats", "DELI", "ham"}));
    // Preferences deletes one store location, renames another and moves it to the top.
    exec("DELETE FROM StoreSections WHERE StoreSectionID = 60");
    exec("UPDATE StoreSections SET SectionName = 'Deli Counter', SectionOrder = -1 WHERE StoreSectionID = 61");
    activateElsewhereAndBack();
    EXPECT_EQ(texts(shopping(planner)),
              (QStringList{"DELI COUNTER", "ham", "PRODUCE - VEGETABLES", "Carrots", "OTHER", "bulk oats"}));
    EXPECT_EQ(child<QLineEdit>(planner, "txtNumShoppingItems")->text(), "3");
    EXPECT_FALSE(planner->bChanged);
    EXPECT_FALSE(planner->bShoppingListChanged);
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
