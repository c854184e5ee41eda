/*
 * Loads the standard catalogue into a fresh program file and checks what it holds. It checks row
 * counts and id ranges, keywords against the Keywords table, and that every reference between
 * lines, recipes, units, ingredients and store sections resolves. It also checks amounts against
 * their typed text, name uniqueness, gram weights for every ingredient line, and stored nutrition
 * against a recomputation. `load` inserts the rows first and only then updates nutrition from
 * them. The last test shows that a failed insert rolls back and leaves the connection outside any
 * transaction.
 */
#include "testenv.h"

#include "data/amounts.h"
#include "data/nutrition.h"
#include "data/standardcatalogue.h"

#include <QSet>
#include <QStringList>

namespace {

class StandardCatalogueTest : public ProgramFolderTest {
protected:
    // Nutrition is computed from the inserted lines, so it must run after the insert.
    void load()
    {
        insertStandardCatalogue(VederID().deVidur().handle());
        updateStandardCatalogueNutrition();
    }
    // The first column of the single result as an integer; a null result gives 0.
    int count(const QString& sql, const QVariantList& params = {})
    {
        return scalar(sql, params).toInt();
    }
    // Rows of an ad-hoc query, column by column.
    QList<QVariantList> rows(const QString& sql)
    {
        // Reads every row, then closes the shared ad-hoc record set before returning.
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(), sql);
        QList<QVariantList> out;
        for (; !rs.eof(); rs.moveNext()) {
            QVariantList row;
            for (int i = 0; i < rs.fieldCount(); ++i)
                row << rs.value(i);
            out << row;
        }
        rs.close();
        return out;
    }
    // The unit id that marks a line as a sub-recipe line, as the orphan queries below treat
    // `UnitID` 57.
    static constexpr int kRecipeUnit = 57;
};

TEST_F(StandardCatalogueTest, LoadsIntoFreshFileWithStandardRows)
{
    // An empty file is asserted first, so every count after the load is the catalogue's alone.
    ASSERT_EQ(count("SELECT COUNT(*) FROM Ingredients"), 0);
    ASSERT_EQ(count("SELECT COUNT(*) FROM Recipes"), 0);
    load();

    EXPECT_GE(count("SELECT COUNT(*) FROM Ingredients"), 80);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Recipes"), 10);
    for (const char* table : {"Ingredients", "Recipes"}) {
        SCOPED_TRACE(table);
        const QString key = QString(table) == "Recipes" ? "RecipeID" : "IngredientID";
        // Ids must lie in [1, 100000).
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE %2 < 1 OR %2 >= 100000").arg(table, key)), 0);
        // Every row must carry the same `WhenUpdated` value and a zero `ToUpload`.
        EXPECT_EQ(count(QString("SELECT COUNT(*) FROM %1 WHERE WhenUpdated <> '202612010000' "
                                "OR ToUpload <> 0").arg(table)), 0);
    }
    // Every course is represented, with valid codes.
    for (int category = 1; category <= 6; ++category)
        EXPECT_GT(count("SELECT COUNT(*) FROM Recipes WHERE CategoryID = ?", {category}), 0) << category;
    EXPECT_EQ(count("SELECT COUNT(*) FROM Recipes WHERE StorageID NOT BETWEEN 1 AND 3 "
                    "OR Servings < 1 OR Servings IS NULL OR Cost <= 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Recipes WHERE ifnull(Directions,'') = '' "
                    "OR ifnull(Description,'') = '' OR ifnull(ReheatingInstr,'') = ''"), 0);
}

TEST_F(StandardCatalogueTest, KeywordsAreStandardKeywords)
{
    load();
    QSet<QString> standard;
    for (const QVariantList& r : rows("SELECT Keyword FROM Keywords"))
        standard.insert(r[0].toString());
    for (const QVariantList& r : rows("SELECT Title, Keywords FROM Recipes")) {
        SCOPED_TRACE(r[0].toString().toStdString());
        const QString kw = r[1].toString();
        // Keywords are stored with a separator at both ends. Size > 2 rules out an empty string
        // and ";;". For example, ";Soup;Quick;" gives "Soup" and "Quick".
        ASSERT_TRUE(kw.startsWith(';') && kw.endsWith(';') && kw.size() > 2) << kw.toStdString();
        for (const QString& k : kw.mid(1, kw.size() - 2).split(';'))
            EXPECT_TRUE(standard.contains(k)) << k.toStdString();
    }
}

struct OrphanCase {
    const char* what;
    const char* sql;   // counts the rows that break the rule
};

TEST_F(StandardCatalogueTest, EveryReferencePointsAtAnExistingRow)
{
    load();
    // Each query counts the rows that break its rule. The line-order rule needs MIN 1, MAX equal
    // to the count and all orders distinct: orders 1, 2, 4 fail because MAX 4 differs from COUNT
    // 3.
    const OrphanCase cases[] = {
        {"line of a missing recipe",
         "SELECT COUNT(*) FROM RecipeIngredients WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes)"},
        {"line with a missing unit",
         "SELECT COUNT(*) FROM RecipeIngredients WHERE UnitID NOT IN (SELECT UnitID FROM Units)"},
        {"ingredient line with a missing ingredient or a sub-recipe",
         "SELECT COUNT(*) FROM RecipeIngredients WHERE UnitID <> 57 AND "
         "(IngredientID NOT IN (SELECT IngredientID FROM Ingredients) OR IngrRecipeID <> 0)"},
        {"sub-recipe line with a missing recipe or an ingredient",
         "SELECT COUNT(*) FROM RecipeIngredients WHERE UnitID = 57 AND "
         "(IngrRecipeID NOT IN (SELECT RecipeID FROM Recipes) OR IngredientID <> 0 "
         "OR IngrRecipeID = RecipeID)"},
        {"line order not 1..n",
         "SELECT COUNT(*) FROM (SELECT RecipeID FROM RecipeIngredients GROUP BY RecipeID "
         "HAVING MIN(OrderID) <> 1 OR MAX(OrderID) <> COUNT(*) OR COUNT(DISTINCT OrderID) <> COUNT(*))"},
        {"recipe without lines",
         "SELECT COUNT(*) FROM Recipes WHERE RecipeID NOT IN (SELECT RecipeID FROM RecipeIngredients)"},
        {"grouping that is not a store section",
         "SELECT COUNT(*) FROM Ingredients WHERE Grouping IS NULL OR "
         "Grouping NOT IN (SELECT StoreSectionID FROM StoreSections)"},
    };
    for (const OrphanCase& c : cases)
        EXPECT_EQ(count(c.sql), 0) << c.what;
    // Proves that sub-recipe lines exist, so the sub-recipe rule above is not met vacuously.
    EXPECT_GT(count("SELECT COUNT(*) FROM RecipeIngredients WHERE UnitID = ?", {kRecipeUnit}), 0);
}

TEST_F(StandardCatalogueTest, AmountIsTheNumberOfTheTypedText)
{
    load();
    for (const QVariantList& r : rows("SELECT ID, TextAmount, Amount FROM RecipeIngredients")) {
        SCOPED_TRACE(r[0].toInt());
        const QString text = r[1].toString();
        ASSERT_TRUE(isValidAmountText(text) && !text.isEmpty()) << text.toStdString();
        // The stored Amount must be exactly what `parseFraction` gives for the stored text.
        EXPECT_DOUBLE_EQ(r[2].toDouble(), parseFraction(text));
        EXPECT_GT(r[2].toDouble(), 0);
    }
}

TEST_F(StandardCatalogueTest, NamesAreUnique)
{
    load();
    // Text compares without regard to case, so names must differ beyond it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT Name FROM Ingredients GROUP BY Name HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM (SELECT Title FROM Recipes GROUP BY Title HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ingredients WHERE ifnull(Name,'') = '' OR ifnull(PluralName,'') = ''"), 0);
}

// A unit whose gram weight the ingredient lacks (a piece of an ingredient
// without piece weights, a cup of one without Cup_1) silently adds nothing.
TEST_F(StandardCatalogueTest, EveryIngredientLineWeighsSomething)
{
    load();
    // Runs `UpdRecipeNutr` once per ingredient line, for that line's recipe, so a recipe with
    // several lines is re-read each time.
    for (const QVariantList& r : rows("SELECT ID, RecipeID FROM RecipeIngredients WHERE UnitID <> 57")) {
        RecordSet& rs = VederID().rs("UpdRecipeNutr");
        if (rs.isOpen())
            rs.close();
        VederID().run("UpdRecipeNutr", {r[1]});
        int checked = 0;
        for (; !rs.eof(); rs.moveNext()) {
            // Sub-recipe rows are skipped; only ingredient units are weighed here.
            if (rs.value("Unit").toString() == "RECIPE")
                continue;
            NutritionLine l;
            l.unit = rs.value("Unit");
            l.ingredient = rs.value("Ingredient");
            l.cup1 = rs.value("Cup_1");
            l.small = rs.value("Small");
            l.whole1GMet = rs.value("Whole1GMet");
            l.large = rs.value("Large");
            l.cups = rs.value("Cups");
            l.unitType = rs.value("UnitType");
            SCOPED_TRACE(QString("recipe %1, %2 %3").arg(r[1].toString(), l.unit.toString(),
                                                         l.ingredient.toString()).toStdString());
            ASSERT_FALSE(l.ingredient.isNull());
            // With `value_or(0)`, a unit with no gram weight makes the product 0 and fails.
            EXPECT_GT(gramsPerUnit(l).value_or(0) * rs.value("Amount").toDouble(), 0);
            ++checked;
        }
        rs.close();
        // The recipe's query must yield at least one ingredient row.
        EXPECT_GT(checked, 0);
    }
}

TEST_F(StandardCatalogueTest, StoredNutritionIsWhatTheRulesCompute)
{
    load();
    QStringList cols;
    for (const NutrientColumn& n : kNutrients)
        cols << n.name;
    const QString select = "SELECT RecipeID, Title, " + cols.join(", ") + " FROM Recipes ORDER BY RecipeID";
    const QList<QVariantList> stored = rows(select);
    ASSERT_EQ(stored.size(), 10);

    for (const QVariantList& r : stored) {
        // The first nutrient column must be positive; the message treats it as calories.
        EXPECT_GT(r[2].toDouble(), 0) << r[1].toString().toStdString() << " has no calories";
        // Recomputing every recipe and reading again must reproduce the stored values, so the load
        // stores what the rules compute.
        updateRecipeNutrition(r[0].toInt());
    }
    const QList<QVariantList> again = rows(select);
    for (int i = 0; i < stored.size(); ++i)
        for (int n = 0; n < kNutrientCount; ++n)
            EXPECT_DOUBLE_EQ(again[i][n + 2].toDouble(), stored[i][n + 2].toDouble())
                << stored[i][1].toString().toStdString() << " " << kNutrients[n].name;

    // By hand, Honey Glazed Carrots for 4: 1 lb carrots 185.98 kcal, 2 Tbsp
    // butter 195.31, 2 Tbsp honey 123.67, 1 Tbsp parsley 1.30 -> 126.56 each.
    EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE Title = 'Honey Glazed Carrots'").toDouble(), 127);
}

TEST_F(StandardCatalogueTest, FailedLoadLeavesTheFileAsItWas)
{
    // A recipe already holding one of the standard ids fails the load after
    // the ingredients went in: they must go again.
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Cost) VALUES (5, 'Mine', 2, 1)");
    // RecipeID 5 clashes with a standard recipe, so the insert throws.
    EXPECT_THROW(insertStandardCatalogue(VederID().deVidur().handle()), std::runtime_error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM Ingredients"), 0);
    // Only the recipe inserted before the load remains.
    EXPECT_EQ(count("SELECT COUNT(*) FROM Recipes"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM RecipeIngredients"), 0);
    // And the connection is usable afterwards, outside any transaction.
    EXPECT_FALSE(VederID().deVidur().inTransaction());
    // Once the clash is removed, the same load succeeds, so the failed attempt left nothing
    // behind.
    exec("DELETE FROM Recipes");
    EXPECT_NO_THROW(load());
}

} // namespace
