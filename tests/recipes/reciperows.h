/*
 * RecipeRowsTest adds three insert helpers to DataFolderTest, each binding its values in the order
 * of its column list through exec. Tests seed rows directly with them and then read back what the
 * code under test wrote.
 */
#pragma once
// Recipes, their lines and ingredients written with SQL on a data folder
// without windows, for the recipe tests with windows and without.

#include "datafolder.h"

class RecipeRowsTest : public DataFolderTest {
protected:
    // Only id and title need to be given, as in {100001, "Pie"}; the rest take these defaults.
    struct Recipe {
        qint64 id;
        QString title;
        int category = 1;
        int storage = 2;
        double cost = 0;
        QString keywords;      // ";a;b;"
        QString source;
        int servings = 4;
    };
    // Calories are derived from the id (100001 gives 100 + 1 = 101.0), and Protein is always 12.
    void addRecipe(const Recipe& r)
    {
        exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Keywords, Cost, "
                            "Source, Calories, Protein) VALUES (?,?,?,?,?,?,?,?,?,?)"),
             {r.id, r.title, r.category, r.storage, r.servings, r.keywords, r.cost, r.source, 100.0 + r.id % 1000, 12.0});
    }
    // A line with a subRecipe gets UnitID 57, otherwise 1; Amount, TextAmount and Preparation are
    // always 1, '1' and 'chopped'.
    void addLine(qint64 recipe, qint64 ingredient, int order, qint64 subRecipe = 0)
    {
        exec(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, "
                            "UnitID, Preparation, OrderID) VALUES (?,?,?,1,'1',?,'chopped',?)"),
             {recipe, ingredient, subRecipe, subRecipe ? 57 : 1, order});
    }
    // PluralName repeats the name.
    void addIngredient(qint64 id, const QString& name)
    {
        exec(QStringLiteral("INSERT INTO Ingredients (IngredientID, Name, PluralName) VALUES (?,?,?)"), {id, name, name});
    }
};
