// The planner's View Recipe tab: the recipe's details and its nutrition as
// two small rich-text documents.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/storednumber.h"
#include "data/errors.h"
#include "data/limitedshape.h"
#include "data/localenumber.h"
#include "data/vederid.h"
#include "menus/planner_common.h"
#include "menus/richtext.h"
#include "platform/msgbox.h"

#include <QTabBar>

namespace {
// A value as plain text; an empty value adds nothing.
QString field(RecordSet& rs, const char* name)
{
    // The column is read by name from the recordset's current row; a null gives an empty string,
    // which the callers test with isEmpty to leave out whole sections.
    const QVariant v = rs.value(QLatin1String(name));
    if (v.isNull())
        return QString();
    // Doubles go through formatPlainNumber and every other type through its string form; either
    // way the text passes through rtfText before it is spliced into the document.
    if (v.typeId() == QMetaType::Double)
        return rtfText(formatPlainNumber(v.toDouble()));
    return rtfText(v.toString());
}
// A number column's value; one that cannot be read shows empty, as a blank does.
QString number(RecordSet& rs, const char* name)
{
    const QVariant v = rs.value(QLatin1String(name));
    // A value that StoredNumber does not take as a number shows empty, the same as a null; a
    // number goes on to field, which formats doubles.
    if (!StoredNumber::of(v).isNumber())
        return QString();
    return field(rs, name);
}
const QString TAB = QStringLiteral("\t");

// The recipe as the command RecipeRTFView reads it, with its printable lines.
std::unique_ptr<RecordSet> readRecipeView(qint32 recipeId)
{
    // The command definition named RecipeRTFView supplies the cursor location, lock type and
    // shape; the shape is narrowed on Recipes.RecipeID so that the recipe row and its child
    // ingredient lines are read for the one id passed to open.
    DataEnvironment& env = VederID();
    const CommandDef& def = env.command(QStringLiteral("RecipeRTFView"));
    auto rs = std::make_unique<RecordSet>(&env.deVidur(), QStringLiteral("RecipeRTFView"));
    rs->setCursorLocation(def.cursor);
    rs->setLockType(def.lock);
    rs->setShape(limitedParentToOneRow(def.shape, QStringLiteral("Recipes.RecipeID")));
    rs->open({recipeId});
    return rs;
}
} // namespace

void frmMenu::showViewText(const QString& rtf)
{
    showRichText(ui->rtxtViewRecipe, rtf);
}

// Only picks between the two texts already built; no data is read here.
void frmMenu::tsViewWhat_Click()
{
    // Details is the first tab, Nutrition the second.
    showViewText(tsViewWhat->currentIndex() == 0 ? sViewDetailsRTF : sViewNutritionRTF);
}

void frmMenu::showRecipeView(qint32 lRecipeID)
{
    // wait.done() is called before the message box so the normal cursor is back while the message
    // is up.
    WaitCursor wait;
    // The recipe view's own texts limited to the one recipe, read afresh each
    // time: a recipe saved or added since shows as it is now.
    std::unique_ptr<RecordSet> view;
    try {
        view = readRecipeView(lRecipeID);
        // With no row, a one-line message is shown and neither text is rebuilt.
        if (view->recordCount() == 0) {
            showViewText(QStringLiteral("{{\\b No Results To View.}}"));
            return;
        }
    } catch (const DataError& e) {
        // A read failure is reported and the method returns before building anything.
        wait.done();
        msgBox(failureMessage(QStringLiteral("The recipe could not be read."), e), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        return;
    }
    RecordSet& rs = *view;

    // Details: the title in larger bold, the description, servings, one bold indented line per
    // ingredient, the directions, then two optional sections.
    QString d = QStringLiteral("{\\rtf1") + QStringLiteral("\\pard\\plain\\fs12 ");
    d += QStringLiteral("{\\b\\fs20 ") + field(rs, "Title") + QStringLiteral("} ");
    d += QStringLiteral("\\par \\pard ") + field(rs, "Description") + QStringLiteral("\\par ");
    d += QStringLiteral("\\par \\pard Servings: ") + number(rs, "Servings") + QStringLiteral("\\par ");
    // The ingredient lines are the shaped command's child recordset; each shows its amount text, a
    // space, then the line text.
    RecordSet& lines = rs.child(QStringLiteral("RecipeRTFViewIngredients"));
    if (lines.recordCount() > 0)
        for (lines.moveFirst(); !lines.eof(); lines.moveNext())
            d += QStringLiteral("\\par \\pard \\li100 {\\b ") + field(lines, "textamount") + QLatin1Char(' ')
               + field(lines, "theline") + QLatin1Char('}');
    d += QStringLiteral("\\par \\par \\pard {\\b Directions:}");
    d += QStringLiteral("\\par \\pard ") + field(rs, "Directions");
    // Each optional section appears only when its column is neither null nor empty text.
    if (!field(rs, "ReheatingInstr").isEmpty())
        d += QStringLiteral("\\par\\par {\\b Reheating Instructions:}") + QStringLiteral("\\par \\pard ")
           + field(rs, "ReheatingInstr");
    if (!field(rs, "Package").isEmpty())
        d += QStringLiteral("\\par\\par {\\b Serving Suggestions:}") + QStringLiteral("\\par \\pard ") + field(rs, "Package");
    d += QLatin1Char('}');
    sViewDetailsRTF = d;

    // Nutrition: per-serving values, all read through number, so a null or unreadable value leaves
    // only its label.
    QString n = QStringLiteral("{\\rtf1") + QStringLiteral("\\pard\\plain\\fs12 ");
    n += QStringLiteral("{\\b\\fs20 ") + field(rs, "Title") + QStringLiteral("\\par Nutrional Facts } ");
    n += QStringLiteral("\\par \\pard per serving");
    n += QStringLiteral("\\par \\par {\\b Calories: ") + number(rs, "Calories") + QLatin1Char('}');
    n += QStringLiteral("\\par \\par {\\b Total Fat(g) ") + TAB + TAB + number(rs, "TotalFat") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Saturated Fat(g) ") + TAB + TAB + number(rs, "SatFat") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard {\\b Cholesterol(mg) ") + TAB + TAB + number(rs, "Cholesterol") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard {\\b Sodium(mg) ") + TAB + TAB + number(rs, "Sodium") + QLatin1Char('}');
    // This longer label gets one tab where shorter ones get two or three, so the values line up.
    n += QStringLiteral("\\par \\pard {\\b Total Carbohydrates(g) ") + TAB + number(rs, "Carbo") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Sugars(g) ") + TAB + TAB + number(rs, "Sugars") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Fiber(g) ") + TAB + TAB + TAB + number(rs, "Fiber") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard {\\b Alcohol(g) ") + TAB + TAB + number(rs, "Alcohol") + QLatin1Char('}');
    n += QStringLiteral("\\par \\par \\pard  { Calcium(mg):  ") + number(rs, "Calcium") + TAB
       + QStringLiteral("         Iron(mg):  ") + number(rs, "Iron") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard  {Vitamin A(IU):  ") + number(rs, "VitaminA") + TAB + QStringLiteral("Vitamin C(mg):  ")
       + number(rs, "VitaminC") + QLatin1Char('}');
    n += QStringLiteral("\\par \\par {\\b \\ul Nutirional Exchanges & Diet Points}");
    n += QStringLiteral("\\par \\pard \\li100 {Meats ") + TAB + TAB + TAB + number(rs, "ExMeats") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Starches ") + TAB + TAB + number(rs, "ExStarches") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Vegetables ") + TAB + TAB + number(rs, "ExVegetables") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Fruits ") + TAB + TAB + TAB + number(rs, "ExFruits") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Non-Fat Milks ") + TAB + TAB + number(rs, "ExNFMilk") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Fats ") + TAB + TAB + TAB + number(rs, "ExFats") + QLatin1Char('}');
    n += QStringLiteral("\\par \\pard \\li100 {Other Carbohydrates ") + TAB + number(rs, "ExOtherCarbs") + QLatin1Char('}');
    n += QStringLiteral("\\par \\par {\\b Diet Points: ") + number(rs, "DietPoints") + QLatin1Char('}');
    n += QLatin1Char('}');
    sViewNutritionRTF = n;

    // The text matching the tab now selected is shown.
    tsViewWhat_Click();
}
