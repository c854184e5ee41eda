// The searches by ingredient name and by recipe title run as a filter on the
// names first, with the same rows as the join they are written as.

#include "commands_fixture.h"
#include "data/searchjoins.h"

namespace {

class SearchJoinsTest : public CommandsFixtureTest {
protected:
    void SetUp() override
    {
        CommandsFixtureTest::SetUp();
        // Ingredient 7's name holds a double quote inside single quotes, so the third WHERE below
        // checks that a quoted character in a LIKE pattern survives the rewrite.
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName) VALUES (5,'Chicken Breast','Chicken Breasts'),"
             "(6,'Chicken Stock','Chicken Stock'),(7,'Rice \"Wild\"','Rice')");
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES "
             "(20,'Chicken Soup',4,2,4,6),(21,'Wild Rice',2,2,2,3),(22,'Chicken & Rice',1,1,4,9)");
        // The line (22,0,20,3) has IngredientID 0, which the join's `<> 0` condition drops. The
        // line (10,6,0,4) belongs to a recipe outside the three inserted here, so recipe ids other
        // than 20–22 can also appear in the join.
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, OrderID) VALUES "
             "(20,5,0,1),(20,6,0,2),(21,7,0,1),(22,5,0,1),(22,7,0,2),(22,0,20,3),(10,6,0,4)");
    }
    // Each row becomes "first column:second column". `ORDER BY 1` puts both queries in the same
    // order, so two lists compare equal only when they hold the same rows. A space is put between
    // FROM and WHERE.
    QStringList ids(const QString& select, const QString& from, const QString& where)
    {
        QStringList out;
        RecordSet& r = DataEnvironment::runAdHoc(env().rsSelectQuery(), select + from + ' ' + where + " ORDER BY 1");
        for (; !r.eof(); r.moveNext())
            out << r.value(0).toString() + ':' + r.value(1).toString();
        r.close();
        return out;
    }
    // Gives one string per plan step, taken from the `detail` column that `EXPLAIN QUERY PLAN`
    // returns.
    QStringList queryPlan(const QString& sql)
    {
        QStringList out;
        RecordSet& r = DataEnvironment::runAdHoc(env().rsSelectQuery(), "EXPLAIN QUERY PLAN " + sql);
        for (; !r.eof(); r.moveNext())
            out << r.value("detail").toString();
        r.close();
        return out;
    }
};

TEST_F(SearchJoinsTest, RecipesByIngredientGiveTheRowsOfTheJoin)
{
    const QString joined = "((Recipes  inner join RecipeIngredients on RecipeIngredients.RecipeID= Recipes.RecipeID) "
                           "INNER JOIN Ingredients on RecipeIngredients.IngredientID=Ingredients.IngredientID AND RecipeIngredients.IngredientID <> 0) ";
    const QString select = "SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID FROM ";
    // The fourth pattern's doubled quote makes `' or 1=1 --` part of the literal, which matches
    // nothing here. The fifth never names `Ingredients.Name`, so the join must stay.
    const QString wheres[] = {
        "WHERE Ingredients.Name like '%chicken%'",
        "WHERE Recipes.RecipeID >= 20 AND Recipes.Title like '%rice%' AND Ingredients.Name like '%CHICKEN%'",
        "WHERE Ingredients.Name like '%rice \"w%' AND Recipes.Cost <= 9.00 AND Recipes.Cost>0  ",
        "WHERE Ingredients.Name like '%'' or 1=1 --%'",
        "WHERE Recipes.CategoryID=1  ",
    };
    for (const QString& where : wheres) {
        SCOPED_TRACE(where.toStdString());
        const SearchTexts plan = recipeSearchPlan(joined, where);
        // The FROM shrinks to Recipes alone exactly when the WHERE filters on the ingredient name;
        // otherwise it is the join unchanged.
        EXPECT_EQ(plan.from.trimmed(), where.contains("Ingredients.Name") ? "Recipes" : joined.trimmed());
        EXPECT_EQ(ids(select, plan.from, plan.where), ids(select, joined, where));
    }
    // A WHERE that names a line or ingredient column elsewhere keeps the join.
    const QString other = "WHERE Ingredients.Name like '%chicken%' AND RecipeIngredients.OrderID = 1";
    // The comparison is untrimmed, so the join comes back character for character, trailing space
    // included.
    EXPECT_EQ(recipeSearchPlan(joined, other).from, joined);
    // A FROM that is already Recipes leaves the WHERE untouched.
    EXPECT_EQ(recipeSearchPlan("Recipes ", "WHERE Recipes.Title like '%a%'").where, "WHERE Recipes.Title like '%a%'");

    // The lines are found through their ingredient index, never walked whole
    // nor read row by row.
    const SearchTexts plan = recipeSearchPlan(joined, wheres[1]);
    // The trailing space lets `plan.where` be appended without a separator on the next line.
    EXPECT_EQ(plan.from, "Recipes ");
    const QStringList steps = queryPlan(select + plan.from + plan.where);
    EXPECT_FALSE(steps.join('\n').contains("SCAN RecipeIngredients")) << steps.join('\n').toStdString();
    EXPECT_TRUE(steps.join('\n').contains("SEARCH RecipeIngredients USING COVERING INDEX RecipeIngredientsIngredientRecipe"))
        << steps.join('\n').toStdString();
}

TEST_F(SearchJoinsTest, IngredientsByRecipeTitleGiveTheRowsOfTheJoin)
{
    const QString joined = "(Ingredients INNER JOIN RecipeIngredients on Ingredients.IngredientID = "
                           "RecipeIngredients.IngredientID) INNER JOIN Recipes on RecipeIngredients.RecipeID=Recipes.RecipeID";
    const QString select = "SELECT DISTINCT Ingredients.IngredientID,Ingredients.Name from ";
    const QString wheres[] = {
        "WHERE Recipes.Title like '%chicken%'",
        "WHERE Ingredients.IngredientID >= 5 AND Ingredients.name like '%rice%' AND Recipes.Title like '%RICE%'",
        "WHERE Recipes.Title like '%pot%'",
    };
    for (const QString& where : wheres) {
        SCOPED_TRACE(where.toStdString());
        const SearchTexts plan = ingredientSearchPlan(joined, where);
        // All three cases collapse to Ingredients. `'%pot%'` matches no title, so both sides must
        // be the same empty list.
        EXPECT_EQ(plan.from.trimmed(), "Ingredients");
        EXPECT_EQ(ids(select, plan.from, plan.where), ids(select, joined, where));
    }
    // Any other Recipes column in the WHERE, here Cost, keeps the full join.
    EXPECT_EQ(ingredientSearchPlan(joined, "WHERE Recipes.Title like '%a%' AND Recipes.Cost > 1").from, joined);
    const SearchTexts plan = ingredientSearchPlan(joined, wheres[0]);
    // A space is added here, because this FROM is compared trimmed and may end without one.
    const QStringList steps = queryPlan(select + plan.from + ' ' + plan.where);
    EXPECT_FALSE(steps.join('\n').contains("SCAN RecipeIngredients")) << steps.join('\n').toStdString();
    EXPECT_TRUE(steps.join('\n').contains("SEARCH RecipeIngredients USING INDEX RecipeIngredientsRecipeID"))
        << steps.join('\n').toStdString();
}

} // namespace
