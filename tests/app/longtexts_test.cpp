// Long texts in the module windows, with no code of their own for it: the
// recipe editor's Title shows its start, and the recipe grid's and the recipe
// list's cells cut short show their whole text as their tool tips.

#include "celltooltip.h"
#include "boxfit.h"
#include "../recipes/recipefixture.h"

#include "platform/longtext.h"
#include "recipes/frmReciList.h"
#include "recipes/frmRecipe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QPointer>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

namespace {

// Uses the recipe fixture's addRecipe, addIngredient, addLine, exec and child helpers.
class LongTextsTest : public RecipeTest {};

TEST_F(LongTextsTest, TheRecipeEditorAndListShowLongTextsFromTheStartAndWhole)
{
    // The 19-character prefix plus 236 x's makes 255 characters.
    const QString longTitle = QStringLiteral("Lemon herb chicken ") + QString(236, QLatin1Char('x'));   // 255
    const QString longName = QStringLiteral("boneless chicken breasts, skin removed and trimmed of fat");
    struct Case {
        const char* recipe;
        QString title;
        QString ingredient;
    };
    // One case where nothing is cut and one where both texts are long, so both sides of the
    // tool-tip expectations are exercised.
    const Case cases[] = {
        {"short title and ingredient", QStringLiteral("Quick Soup"), QStringLiteral("carrot")},
        {"255-character title, long ingredient", longTitle, longName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        // The tables are emptied each round so the list's first row is this round's recipe and the
        // grid holds only its line.
        exec("DELETE FROM Recipes");
        exec("DELETE FROM RecipeIngredients");
        exec("DELETE FROM Ingredients WHERE IngredientID = 9001");
        addRecipe({100001, c.title});
        addIngredient(9001, c.ingredient);
        addLine(100001, 9001, 1);

        // QPointer plus an explicit delete removes the editor now rather than waiting for a
        // deferred delete.
        QPointer<frmRecipe> editor = new frmRecipe;
        editor->psCommand = "edit";
        editor->plEditID = 100001;
        editor->show();
        QApplication::processEvents();
        QLineEdit* title = child<QLineEdit>(editor, "txtTitle");
        EXPECT_EQ(title->text(), c.title);
        // Passes when the title fits whole or, when it does not, when its cursor sits at 0, so the
        // box shows the title from its start.
        EXPECT_TRUE(boxfit::showsWhole(title, c.title) || title->cursorPosition() == 0) << title->cursorPosition();

        auto* grid = child<QTableWidget>(editor, "MSFlexGrid1");
        QModelIndex named;
        // Scans the grid for the cell holding the ingredient name and stops after the first row
        // that has one.
        for (int row = 0; row < grid->rowCount() && !named.isValid(); ++row)
            for (int col = 0; col < grid->columnCount(); ++col)
                if (grid->item(row, col) && grid->item(row, col)->text() == c.ingredient)
                    named = grid->model()->index(row, col);
        ASSERT_TRUE(named.isValid());
        // cutCellText is non-empty exactly when the cell does not show its whole text.
        const bool nameCut = !cutCellText(grid, named).isEmpty();
        EXPECT_EQ(nameCut, c.ingredient == longName);
        // A cell that is not cut has no tool tip; a cut one shows its whole text.
        EXPECT_EQ(toolTipOf(grid, named), nameCut ? c.ingredient : QString());
        editor->close();
        delete editor.data();

        QPointer<frmReciList> list = new frmReciList;
        list->show();
        QApplication::processEvents();
        auto* results = child<QTreeView>(list, "lvResults");
        // With one recipe in the table, the first row is this round's recipe.
        const QModelIndex first = results->model()->index(0, 0);
        ASSERT_EQ(first.data().toString(), c.title);
        const bool titleCut = !cutCellText(results, first).isEmpty();
        EXPECT_EQ(titleCut, c.title == longTitle);
        EXPECT_EQ(toolTipOf(results, first), titleCut ? c.title : QString());
        delete list.data();
    }
    // Hides any tool tip left up by the checks so it does not carry into later tests.
    QToolTip::hideText();
}

} // namespace
