// The recomputation after an ingredient change on a data file another program
// changed: a line counts the one amount its text reads (Amount only behind a
// Null text, within 0..99,999), a line whose ingredient, sub-recipe or unit
// names no row on file is named and counts nothing, and no figure that is not
// finite or does not fit its box is stored. What cannot be counted leaves the
// recipe, and every recipe above it, as stored.

#include "testenv.h"

#include "data/nutritionbatch.h"
#include "data/rounding.h"
#include "data/sqlrows.h"

#include <cmath>
#include <limits>

namespace {

// Marinara Sauce (10, 4 servings): 2 cups of tomato, a teaspoon of salt.
// Spaghetti Marinara (20, 4 servings): 1/2 RECIPE of Marinara, 2 cups of
// pasta, a teaspoon of salt. Sunday Dinner (30, 2 servings): a batch of
// Spaghetti. Saving the pasta recomputes Spaghetti, then Sunday Dinner.
// Marinara stores what its lines make; the other two store 7 everywhere.
class BatchLinesTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        exec("CREATE TEMP TABLE standardUnits AS SELECT * FROM Units");
        fill();
    }
    // The rows above, afresh.
    void fill()
    {
        for (const char* table : {"Ingredients", "Recipes", "RecipeIngredients", "Units"})
            exec(QString("DELETE FROM %1").arg(table));
        exec("INSERT INTO Units SELECT * FROM temp.standardUnits");
        // A cup of salt weighs 290 g: a teaspoon (0.02 cups) 5.8 g.
        ingredient(kTomato, "Tomato", 20, 5, 200);
        ingredient(kSalt, "Salt", 0, 38758, 290);
        ingredient(kPasta, "Pasta", 370, 6, 100);
        recipe(10, "Marinara Sauce", 4);
        recipe(20, "Spaghetti Marinara", 4);
        recipe(30, "Sunday Dinner", 2);
        exec("UPDATE Recipes SET Calories = 20, Sodium = 567 WHERE RecipeID = 10");
        exec("UPDATE Recipes SET TotalFat = 7, SatFat = 7, Cholesterol = 7, Carbo = 7, Fiber = 7, Sugars = 7, "
             "Protein = 7, VitaminA = 7, VitaminC = 7, Calcium = 7, Iron = 7, Alcohol = 7 WHERE RecipeID IN (20, 30)");
        line(10, kTomato, kCup, "2", 2);
        line(10, kSalt, kTeaspoon, "1", 1);
        line(20, 0, kRecipe, "1/2", 0.5, 10);
        line(20, kPasta, kCup, "2", 2);
        line(20, kSalt, kTeaspoon, "1", 1);
        line(30, 0, kRecipe, "1", 1, 20);
    }
    void ingredient(int id, const QString& name, double calories, double sodium, double cup)
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Sodium, Cup_1, "
             "Whole1GMet) VALUES (?,?,?,100,?,?,?,1)",
             {id, name, name + "s", calories, sodium, cup});
    }
    void recipe(int id, const QString& title, int servings)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Sodium, Cost) VALUES (?,?,?,7,7,0)",
             {id, title, servings});
    }
    void line(int recipeId, int ingredientId, int unitId, const QString& text, double amount, int subRecipe = 0)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, TextAmount, Amount, UnitID) "
             "VALUES (?,?,?,?,?,?)",
             {recipeId, ingredientId, subRecipe, text, amount, unitId});
    }
    // Calories and Sodium exactly as on file: "7.0 7.0" is as it was.
    QString stored(int recipeId)
    {
        return scalar("SELECT quote(Calories) || ' ' || quote(Sodium) FROM Recipes WHERE RecipeID = ?", {recipeId})
            .toString();
    }
    // A table as stored, row by row, every column quoted.
    QString dump(const QString& table, const QString& where = "1")
    {
        const QStringList columns = rows(QString("SELECT name FROM pragma_table_info('%1')").arg(table));
        QStringList quoted;
        for (const QString& c : columns)
            quoted << QString("quote(%1)").arg(c);
        return rows(QString("SELECT %1 FROM %2 WHERE %3 ORDER BY rowid").arg(quoted.join(" || '|' || "), table, where))
            .join('\n');
    }
    QStringList rows(const QString& sql)
    {
        QStringList out;
        SqlRows r(VederID().deVidur(), sql);
        while (r.next())
            out << r.text(0);
        return out;
    }
    static constexpr int kTomato = 1, kSalt = 2, kPasta = 3, kCup = 42, kTeaspoon = 56, kRecipe = 57;
};

const QString kAll = "Calories, Total Fat, Saturated Fat, Cholesterol, Total Carbohydrates, Fiber, Sugar, Sodium, "
                     "Protein, Vitamin A, Vitamin C, Calcium, Iron, Alcohol";

struct LineCase {
    const char* what;
    const char* change;        // what another program wrote
    const char* spaghetti;     // Calories and Sodium afterwards
    const char* sunday;
    QStringList named;         // what the batch says it could not count
    QStringList kept;          // recipes and nutrients it left as stored; every nutrient when empty and named
};

// Spaghetti, all on file: half a batch of Marinara (40 kcal, 1134 mg), 2 cups
// of pasta (740, 12) and a teaspoon of salt (0, 2247.96), over 4 servings.
const LineCase kCases[] = {
    {"everything on file", "SELECT 1", "195.0 848.0", "390.0 1696.0", {}, {}},
    // Ids of 0 or Null name nothing: a line without unit is one medium piece.
    {"no unit", "UPDATE RecipeIngredients SET UnitID = 0 WHERE RecipeID = 20 AND IngredientID = 2",
     "195.0 383.0", "390.0 766.0", {}, {}},
    {"unit Null", "UPDATE RecipeIngredients SET UnitID = NULL WHERE RecipeID = 20 AND IngredientID = 2",
     "195.0 383.0", "390.0 766.0", {}, {}},
    // Another program's row 0 is not the unit of a line that has none.
    {"no unit beside a unit row 0",
     "INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (0, 'zero unit', 1000, 'w');"
     "UPDATE RecipeIngredients SET UnitID = 0 WHERE RecipeID = 20 AND IngredientID = 2",
     "195.0 383.0", "390.0 766.0", {}, {}},
    // A RECIPE line that names no recipe uses one, but which is not said.
    {"a RECIPE line without its recipe",
     "UPDATE RecipeIngredients SET IngrRecipeID = 0 WHERE RecipeID = 20 AND IngrRecipeID = 10", "7.0 7.0",
     "7.0 7.0", {"Spaghetti Marinara: a RECIPE line (names no recipe)"}, {}},
    {"a RECIPE line with a Null recipe beside a recipe row 0",
     "INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Sodium, Cost) VALUES (0, 'Zero', 1, 5000, 5000, 0);"
     "UPDATE RecipeIngredients SET IngrRecipeID = NULL WHERE RecipeID = 20 AND IngrRecipeID = 10", "7.0 7.0",
     "7.0 7.0", {"Spaghetti Marinara: a RECIPE line (names no recipe)"}, {}},
    {"the sub-recipe deleted", "DELETE FROM Recipes WHERE RecipeID = 10", "7.0 7.0", "7.0 7.0",
     {"Spaghetti Marinara: sub-recipe 10 (no longer in the data file)"}, {}},
    {"the salt deleted", "DELETE FROM Ingredients WHERE IngredientID = 2", "7.0 7.0", "7.0 7.0",
     {"Spaghetti Marinara: ingredient 2 (no longer in the data file)"}, {}},
    {"an ingredient id no row has",
     "UPDATE RecipeIngredients SET IngredientID = 99999 WHERE RecipeID = 20 AND IngredientID = 2", "7.0 7.0",
     "7.0 7.0", {"Spaghetti Marinara: ingredient 99999 (no longer in the data file)"}, {}},
    {"the teaspoon deleted", "DELETE FROM Units WHERE UnitID = 56", "7.0 7.0", "7.0 7.0",
     {"Spaghetti Marinara, line of Salt: unit 56 (no longer in the data file)"}, {}},
    // The text is the amount: 1 cup of pasta (370, 6), whatever Amount holds.
    {"Amount beside a text that says otherwise",
     "UPDATE RecipeIngredients SET TextAmount = '1', Amount = 200 WHERE RecipeID = 20 AND IngredientID = 3",
     "102.0 847.0", "204.0 1694.0", {}, {}},
    {"Amount behind a Null text",
     "UPDATE RecipeIngredients SET TextAmount = NULL, Amount = 1 WHERE RecipeID = 20 AND IngredientID = 3",
     "102.0 847.0", "204.0 1694.0", {}, {}},
    {"Amount 100000 behind a Null text",
     "UPDATE RecipeIngredients SET TextAmount = NULL, Amount = 100000 WHERE RecipeID = 20 AND IngredientID = 3",
     "7.0 7.0", "7.0 7.0", {"Spaghetti Marinara, line of Pasta: Amount 100000 (not an amount from 0 to 99,999)"}, {}},
    {"Amount -2 behind a Null text",
     "UPDATE RecipeIngredients SET TextAmount = NULL, Amount = -2 WHERE RecipeID = 20 AND IngredientID = 3",
     "7.0 7.0", "7.0 7.0", {"Spaghetti Marinara, line of Pasta: Amount -2 (not an amount from 0 to 99,999)"}, {}},
    {"Amount 1e308 on a sub-recipe line",
     "UPDATE RecipeIngredients SET TextAmount = NULL, Amount = 1e308 WHERE RecipeID = 20 AND IngrRecipeID = 10",
     "7.0 7.0", "7.0 7.0",
     {"Spaghetti Marinara, line of Marinara Sauce: Amount 1e+308 (not an amount from 0 to 99,999)"}, {}},
    {"an amount text that says no number",
     "UPDATE RecipeIngredients SET TextAmount = 'a handful/2' WHERE RecipeID = 20 AND IngredientID = 3",
     "7.0 7.0", "7.0 7.0",
     {"Spaghetti Marinara, line of Pasta: Amount \"a handful/2\" (not an amount from 0 to 99,999)"}, {}},
    // Only the nutrient that does not fit is kept.
    {"an ingredient's Sodium of 1e308", "UPDATE Ingredients SET Sodium = 1e308 WHERE IngredientID = 3",
     "195.0 7.0", "390.0 7.0", {"Spaghetti Marinara: Sodium (too large for its box)"},
     {"Spaghetti Marinara: Sodium", "Sunday Dinner: Sodium"}},
    // 2 cups: 3e8 mg; Spaghetti's 75,000,845 mg a serving fits eight places,
    // Sunday Dinner's twice that does not.
    {"a Sodium that fits in one recipe only", "UPDATE Ingredients SET Sodium = 1.5e8 WHERE IngredientID = 3",
     "195.0 75000845.0", "390.0 7.0", {"Sunday Dinner: Sodium (too large for its box)"}, {"Sunday Dinner: Sodium"}},
    {"a sub-recipe's stored Calories of 1e308", "UPDATE Recipes SET Calories = 1e308 WHERE RecipeID = 10",
     "7.0 848.0", "7.0 1696.0", {"Marinara Sauce: Calories (too large for its box)"},
     {"Spaghetti Marinara: Calories", "Sunday Dinner: Calories"}},
};

TEST_F(BatchLinesTest, ALineCountsItsOneAmountAndOnlyWhatIsOnFile)
{
    for (const LineCase& c : kCases) {
        SCOPED_TRACE(c.what);
        fill();
        for (const QString& statement : QString(c.change).split(';'))
            exec(statement);
        const QString others = dump("Recipes", "RecipeID NOT IN (20, 30)");
        const QString read = dump("Ingredients") + dump("Units") + dump("RecipeIngredients");

        const UnreadNutrition unread = recomputeRecipesUsingIngredient(kPasta);

        EXPECT_EQ(stored(20), c.spaghetti);
        EXPECT_EQ(stored(30), c.sunday);
        QStringList named;
        for (const UnreadValue& v : unread.values())
            named << v.text();
        EXPECT_EQ(named, c.named);
        QStringList kept = c.kept;
        if (kept.isEmpty() && !c.named.isEmpty())
            kept = QStringList{"Spaghetti Marinara: " + kAll, "Sunday Dinner: " + kAll};
        EXPECT_EQ(unread.kept(), kept);

        // What the batch read is as it was; it wrote the nutrients of the two
        // recipes alone, each a figure its box shows whole.
        EXPECT_EQ(dump("Ingredients") + dump("Units") + dump("RecipeIngredients"), read);
        EXPECT_EQ(dump("Recipes", "RecipeID NOT IN (20, 30)"), others);
        for (const char* column : {"Calories", "TotalFat", "SatFat", "Cholesterol", "Carbo", "Fiber", "Sugars",
                                   "Sodium", "Protein", "VitaminA", "VitaminC", "Calcium", "Iron", "Alcohol"})
            EXPECT_EQ(scalar(QString("SELECT count(*) FROM Recipes WHERE RecipeID IN (20, 30) AND NOT "
                                     "(typeof(%1) IN ('integer', 'real') AND abs(%1) < 1e8)")
                                 .arg(column))
                          .toInt(),
                      0)
                << column;
    }
}

// The message names a gone reference and a figure too large for its box
// apart from the values that are not numbers.
TEST_F(BatchLinesTest, TheMessageSaysWhatIsGoneAndWhatIsTooLarge)
{
    exec("DELETE FROM Units WHERE UnitID = 56");
    exec("UPDATE Ingredients SET Sodium = 1e308 WHERE IngredientID = 1");
    exec("UPDATE Ingredients SET Iron = 'some' WHERE IngredientID = 3");
    const UnreadNutrition unread = recomputeRecipesUsingIngredient(kTomato);
    const QString message = unread.message(true);
    EXPECT_EQ(message,
              "These values on file are not numbers and could not be read:\r   Pasta: Iron"
              "\r\rThese recipe lines could not be read:"
              "\r   Marinara Sauce, line of Salt: unit 56 (no longer in the data file)"
              "\r   Spaghetti Marinara, line of Salt: unit 56 (no longer in the data file)"
              "\r\rSo the recipe nutrition that counts them was left as it was:"
              "\r   Marinara Sauce: " + kAll + "\r   Spaghetti Marinara: " + kAll + "\r   Sunday Dinner: " + kAll)
        << message.toStdString();
    EXPECT_EQ(unread.logLines().mid(0, 3),
              (QStringList{"Recipe nutrition could not read the line Marinara Sauce, line of Salt: unit 56 (no longer "
                           "in the data file)",
                           "Recipe nutrition could not read the line Spaghetti Marinara, line of Salt: unit 56 (no "
                           "longer in the data file)",
                           "Recipe nutrition could not read Pasta: Iron (Ingredients): not a number"}));

    fill();
    exec("UPDATE Ingredients SET Sodium = 1e308 WHERE IngredientID = 1");
    const QString tooLarge = recomputeRecipesUsingIngredient(kTomato).message(true);
    EXPECT_EQ(tooLarge,
              "These figures could not be counted or stored:\r   Marinara Sauce: Sodium (too large for its box)"
              "\r\rSo the recipe nutrition that counts them was left as it was:"
              "\r   Marinara Sauce: Sodium\r   Spaghetti Marinara: Sodium\r   Sunday Dinner: Sodium")
        << tooLarge.toStdString();
}

// The recipe editor's Calculate passes perServing too: it gets no figure for
// a sum its box cannot show, and the sums name it.
TEST_F(BatchLinesTest, PerServingKeepsWhatDoesNotFitAndNamesIt)
{
    struct Case {
        double total;
        int servings;
        std::optional<double> calories;
    };
    const Case cases[] = {
        {399999996, 4, 99999999},
        {399999998, 4, std::nullopt},   // 99,999,999.5 rounds to nine digits
        {std::numeric_limits<double>::infinity(), 4, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), 4, std::nullopt},
        {1e308, 1, std::nullopt},
        {-99999999, 1, std::nullopt},   // the sign is a ninth place
        {-9999999, 1, -9999999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        NutrientSums sums;
        sums.totals[0] = c.total;
        sums.totals[1] = 1;
        const NutrientValues values = perServing(sums, c.servings);
        EXPECT_EQ(values[0], c.calories);
        EXPECT_EQ(values[1], roundHalfEven(1.0 / c.servings, 2));
        EXPECT_EQ(sums.isReadable(0), c.calories.has_value());
        QStringList named;
        for (const UnreadValue& v : sums.unreadValues())
            named << v.text();
        EXPECT_EQ(named, c.calories ? QStringList{} : QStringList{"Calories (too large for its box)"});
    }
    // The check is of the last figures worked out.
    NutrientSums sums;
    sums.totals[0] = 4e8;
    EXPECT_FALSE(perServing(sums, 4)[0].has_value());
    EXPECT_EQ(perServing(sums, 8)[0], 5e7);
    EXPECT_TRUE(sums.allReadable());

    // Figures with decimals fit by the text the box shows.
    const struct {
        double value;
        int decimals;
        bool fits;
    } figures[] = {{99999.99, 2, true}, {123456.7, 2, true}, {123456.789, 2, false}, {-0.001, 2, true},
                   {1234567.5, 2, false}, {12345678.4, 0, true}};
    for (const auto& f : figures)
        EXPECT_EQ(fitsFigureBox(f.value, f.decimals), f.fits) << f.value;
    // Rounding a figure of many digits keeps it whole.
    EXPECT_EQ(roundHalfEven(1e60, 0), 1e60);
    EXPECT_EQ(roundHalfEven(-3e20, 2), -3e20);
}

} // namespace
