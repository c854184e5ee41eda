// The recipe editor left open while other windows change the catalogue: on
// its return it shows the names and categories on file, and the recipe
// stays as it was, unchanged or with its own unsaved changes.

#include "windowfocus.h"
#include "recipetestenv.h"

#include <QListWidget>

namespace {

class EditorRefreshTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addIngredient(2, "Sugar", 387, 0);
        addRecipe(100002, "Stock", 10);
        addRecipe(100001, "Pancakes", 4, 1, 0, 0, 0, ";Low Fat;Holiday;");
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addLine(100001, 2, 0, "1", 42, "", 2);
        addLine(100001, 0, 100002, "1", kRecipeUnitId, "", 3);
        open("edit", 100001);
    }
    void activateElsewhereAndBack() { ::activateElsewhereAndBack(editor); }
    QStringList names() const { return {cell(1, 2), cell(2, 2), cell(3, 2)}; }
    // The categories listed, a ticked one marked with "+".
    QStringList categories() const
    {
        QStringList out;
        auto* list = w<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i)
            out << (list->item(i)->checkState() == Qt::Checked ? "+" : "") + list->item(i)->text();
        return out;
    }
};

TEST_F(EditorRefreshTest, RenamedIngredientsAndSubRecipesShowTheirNewNames)
{
    ASSERT_EQ(names(), (QStringList{"Flour", "Sugar", "Stock"}));
    // The ingredient editor and the recipe editor of another recipe save renames.
    exec("UPDATE Ingredients SET Name = 'Cane Sugar' WHERE IngredientID = 2");
    exec("UPDATE Recipes SET Title = 'Brown Stock' WHERE RecipeID = 100002");
    // Shown only when the editor is back.
    EXPECT_EQ(names(), (QStringList{"Flour", "Sugar", "Stock"}));
    activateElsewhereAndBack();
    EXPECT_EQ(names(), (QStringList{"Flour", "Cane Sugar", "Brown Stock"}));
    EXPECT_FALSE(editor->recordChanged());
    EXPECT_FALSE(editor->linesChanged());

    // A rename made while the editor is left, and a deleted ingredient: the
    // line keeps what it shows.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    exec("UPDATE Ingredients SET Name = 'Pastry Flour' WHERE IngredientID = 1");
    exec("DELETE FROM Ingredients WHERE IngredientID = 2");
    editor->activateWindow();
    QApplication::processEvents();
    EXPECT_EQ(names(), (QStringList{"Pastry Flour", "Cane Sugar", "Brown Stock"}));
    EXPECT_FALSE(editor->recordChanged());
    EXPECT_FALSE(editor->linesChanged());

}

TEST_F(EditorRefreshTest, CategoriesFollowTheTableAndTheKeywordTextStays)
{
    ASSERT_TRUE(categories().contains("+Holiday"));
    // Preferences adds a category, renames one the recipe holds and deletes another.
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10002, 'Brunch')");
    exec("UPDATE Keywords SET Keyword = 'Festive' WHERE Keyword = 'Holiday'");
    exec("DELETE FROM Keywords WHERE Keyword = 'Low Fat'");
    activateElsewhereAndBack();
    const QStringList shown = categories();
    EXPECT_TRUE(shown.contains("Brunch"));
    EXPECT_TRUE(shown.contains("Festive"));
    EXPECT_FALSE(shown.contains("+Holiday") || shown.contains("Holiday"));
    EXPECT_FALSE(shown.contains("+Low Fat") || shown.contains("Low Fat"));
    EXPECT_EQ(box("txtKeywords")->text(), ";Low Fat;Holiday;");
    EXPECT_FALSE(editor->recordChanged());

    // A category ticked and not saved stays ticked.
    auto* list = w<QListWidget>("List1");
    list->findItems("Brunch", Qt::MatchExactly).first()->setCheckState(Qt::Checked);
    ASSERT_TRUE(editor->recordChanged());
    const QString typed = box("txtKeywords")->text();
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10003, 'Picnic')");
    activateElsewhereAndBack();
    EXPECT_TRUE(categories().contains("+Brunch"));
    EXPECT_TRUE(categories().contains("Picnic"));
    EXPECT_EQ(box("txtKeywords")->text(), typed);
    EXPECT_TRUE(editor->recordChanged());
}

} // namespace
