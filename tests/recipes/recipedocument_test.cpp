// The recipe as a value, without a window: every way a line changes keeps its
// ids and name in step, raises the change flags, and works the nutrition out
// again exactly when an amount, unit, item or the servings change or a line
// goes.

#include "recipes/recipedocument.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr qint32 kCup = 42, kRecipe = 57, kPound = 46;

// Calories: each ingredient line its id × amount, each sub-recipe line its id
// × 100 × amount (1 when none), over the servings; the rule counts its runs.
struct CountingRule {
    int runs = 0;
    RecipeNutrition operator()(const QList<RecipeLine>& rows, int servings)
    {
        ++runs;
        double total = 0;
        for (const RecipeLine& line : rows) {
            const double amount = line.amountText.isEmpty() ? 1 : line.amountText.toDouble();
            total += (line.usesRecipe() ? line.subRecipeId * 100 : line.ingredientId) * amount;
        }
        RecipeNutrition n;
        n.perServing.fill(0.0);
        n.perServing[0] = servings ? total / servings : 0;
        return n;
    }
};

qint32 findItem(bool subRecipe, const QString& name)
{
    if (subRecipe)
        return name == "Marinara Sauce" ? 300 : name == "Tomato" ? 307 : 0;
    return name == "carrot" ? 5 : name == "sugar" ? 2 : name == "Tomato" ? 7 : name == "bacon slice" ? 9 : 0;
}

RecipeLine line(const QString& amount, qint32 unitId, const QString& unit, const QString& name, qint32 ingredient,
                qint32 recipe = 0)
{
    return {0, amount, unit, name, QString(), ingredient, recipe, unitId};
}

// Row 1 "2 cup(s) carrot", row 2 "1 RECIPE Marinara Sauce", 4 servings.
class RecipeDocumentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        doc = RecipeDocument([this](const QList<RecipeLine>& rows, int servings) { return rule(rows, servings); },
                             findItem);
        doc.load({line("2", kCup, "cup(s)", "carrot", 5), line("1", kRecipe, "RECIPE", "Marinara Sauce", 0, 300)}, 4);
    }
    QString shown(int r) const
    {
        const RecipeLine& l = doc.row(r);
        return QStringLiteral("%1|%2|%3|%4|i%5|r%6|u%7")
            .arg(l.amountText, l.unitName, l.name, l.preparation)
            .arg(l.ingredientId)
            .arg(l.subRecipeId)
            .arg(l.unitId);
    }
    CountingRule rule;
    RecipeDocument doc;
};

} // namespace

TEST_F(RecipeDocumentTest, EachChangeLeavesItsIdsAndNutrition)
{
    struct Step {
        const char* what;
        std::function<bool(RecipeDocument&)> change;
        bool changed;        // what the change returned
        int runs;            // runs of the nutrition rule it made
        int row;
        QString line;        // the row afterwards
        double calories;     // per serving, when the rule ran
    };
    // One recipe taken through the steps in order.
    const Step steps[] = {
        {"an amount typed", [](RecipeDocument& d) { return d.setAmount(1, "4"); }, true, 1, 1,
         "4|cup(s)|carrot||i5|r0|u42", (20 + 30000) / 4.0},
        {"the same amount again", [](RecipeDocument& d) { return d.setAmount(1, "4"); }, false, 0, 1,
         "4|cup(s)|carrot||i5|r0|u42", 0},
        {"a preparation: no nutrition", [](RecipeDocument& d) { return d.setPreparation(1, "diced"); }, true, 0, 1,
         "4|cup(s)|carrot|diced|i5|r0|u42", 0},
        {"an ingredient picked", [](RecipeDocument& d) { return d.setItem(1, 9, "bacon slice"); }, true, 1, 1,
         "4|cup(s)|bacon slice|diced|i9|r0|u42", (36 + 30000) / 4.0},
        {"a unit of the same kind keeps the ingredient", [](RecipeDocument& d) { return d.setUnit(1, kPound, "pound(s)"); },
         true, 1, 1, "4|pound(s)|bacon slice|diced|i9|r0|u46", (36 + 30000) / 4.0},
        {"switched to RECIPE: a name that is no recipe goes",
         [](RecipeDocument& d) { return d.setUnit(1, kRecipe, "RECIPE"); }, true, 1, 1, "4|RECIPE||diced|i0|r0|u57",
         30000 / 4.0},
        {"a sub-recipe completed by type-ahead", [](RecipeDocument& d) { return d.setItem(1, 300, "Marinara Sauce"); },
         true, 1, 1, "4|RECIPE|Marinara Sauce|diced|i0|r300|u57", (120000 + 30000) / 4.0},
        {"switched back: a title that is no ingredient goes",
         [](RecipeDocument& d) { return d.setUnit(1, kCup, "cup(s)"); }, true, 1, 1, "4|cup(s)||diced|i0|r0|u42",
         30000 / 4.0},
        {"an ingredient typed", [](RecipeDocument& d) { return d.setItem(1, 7, "Tomato"); }, true, 1, 1,
         "4|cup(s)|Tomato|diced|i7|r0|u42", (28 + 30000) / 4.0},
        {"switched to RECIPE: a name that is also a recipe stays, with its id",
         [](RecipeDocument& d) { return d.setUnit(1, kRecipe, "RECIPE"); }, true, 1, 1,
         "4|RECIPE|Tomato|diced|i0|r307|u57", (122800 + 30000) / 4.0},
        {"the name cleared", [](RecipeDocument& d) { return d.setItem(1, 0, ""); }, true, 1, 1,
         "4|RECIPE||diced|i0|r0|u57", 30000 / 4.0},
        {"the unit cleared: no unit, no name", [](RecipeDocument& d) { return d.setUnit(1, 0, ""); }, true, 1, 1,
         "4|||diced|i0|r0|u0", 30000 / 4.0},
        {"servings", [](RecipeDocument& d) { return d.setServings(2); }, true, 1, 1, "4|||diced|i0|r0|u0", 30000 / 2.0},
        {"the same servings", [](RecipeDocument& d) { return d.setServings(2); }, false, 0, 1, "4|||diced|i0|r0|u0", 0},
        {"a blank row inserted: no change", [](RecipeDocument& d) { d.insertRow(1); return false; }, false, 0, 2,
         "4|||diced|i0|r0|u0", 0},
        {"moved down", [](RecipeDocument& d) { return d.moveRow(2, 1); }, true, 0, 3, "4|||diced|i0|r0|u0", 0},
        {"removed", [](RecipeDocument& d) { return d.removeRow(3); }, true, 1, 2,
         "1|RECIPE|Marinara Sauce||i0|r300|u57", 30000 / 2.0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const int before = rule.runs;
        EXPECT_EQ(s.change(doc), s.changed);
        EXPECT_EQ(rule.runs - before, s.runs);
        EXPECT_EQ(shown(s.row), s.line);
        if (s.runs) {
            ASSERT_TRUE(doc.nutrition().perServing[0]);
            EXPECT_DOUBLE_EQ(*doc.nutrition().perServing[0], s.calories);
            EXPECT_TRUE(doc.takeNutrition());
        }
        EXPECT_FALSE(doc.takeNutrition());
    }
    EXPECT_TRUE(doc.linesChanged());
    EXPECT_TRUE(doc.changed());
}

TEST_F(RecipeDocumentTest, RowsLinesAndFlags)
{
    EXPECT_EQ(doc.rowCount(), 3);   // the two lines and the blank last row
    EXPECT_FALSE(doc.changed());
    EXPECT_FALSE(doc.linesChanged());

    // The save stores the rows that are not blank, each under its row number.
    doc.insertRow(2);
    doc.setPreparation(4, "to serve");
    const QList<RecipeLine> lines = doc.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].order, 1);
    EXPECT_EQ(lines[1].order, 3);
    EXPECT_EQ(lines[2].order, 4);
    EXPECT_EQ(lines[2].preparation, "to serve");
    EXPECT_EQ(doc.rowCount(), 4);

    // Removing the last row leaves a blank one in its place.
    EXPECT_TRUE(doc.removeRow(4));
    EXPECT_EQ(doc.rowCount(), 4);
    EXPECT_TRUE(doc.row(4).isBlank());

    // No row to pass: a move is refused and changes nothing.
    doc.markSaved();
    EXPECT_FALSE(doc.moveRow(1, -1));
    EXPECT_FALSE(doc.moveRow(4, 1));
    EXPECT_FALSE(doc.linesChanged());

    // A renamed item keeps its id and is no change; a line without one keeps no name.
    doc.renameItem(1, "carrots");
    EXPECT_EQ(doc.row(1).name, "carrots");
    EXPECT_FALSE(doc.changed());

    // Fields and categories.
    EXPECT_TRUE(doc.setField("Title", "Soup"));
    EXPECT_FALSE(doc.setField("Title", "Soup"));
    EXPECT_EQ(doc.field("Title"), "Soup");
    EXPECT_TRUE(doc.setCategories({"Quick"}));
    EXPECT_TRUE(doc.changed());
    EXPECT_FALSE(doc.linesChanged());
}
