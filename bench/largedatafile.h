#pragma once
// A large generated data file for benchmarks: the fresh schema and standard
// data, then recipes, ingredients, lines, customers and menus filled in bulk,
// shaped like a working cook's file: one line in twenty a batch of a base
// recipe (no chain of them leads back to itself), forty staple ingredients
// ("Chicken Breast", "Salt", ...) each in thousands of recipes, directions of
// several paragraphs, customers with favourites, exclusions, parameters and
// a few with hundreds of menus, menus with billing rows and some with a stored
// shopping list. Standard (shipped) rows have ids under 100,000: one recipe
// in a hundred and three ingredients in five; the user's own start at 100,001.

#include <QString>

struct LargeDataSize {
    int recipes = 20000;
    int ingredients = 5000;
    int linesPerRecipe = 10;      // on average (5 to 15): 200,000 recipe lines
    int customers = 2000;
    int menus = 10000;
    int recipesPerMenu = 3;       // on average (1 to 5)
    int futureMenus = 300;        // menus dated after today (the main window's list)

    // The other tables scaled to a number of recipes: a quarter as many
    // ingredients, half as many menus, one customer per 20 recipes (at least
    // 2,000). 100,000 recipes give 1,000,000 lines, 25,000 ingredients,
    // 5,000 customers and 50,000 menus.
    static LargeDataSize forRecipes(int recipes);
    // "N recipes, N ingredients, ..." for the benchmarks' headings.
    QString describe() const;
};

// The id of the nth generated recipe (1..recipes).
qint64 largeRecipeId(const LargeDataSize& size, int n);

// The number of recipes named by the first argument that is a plain number
// (removed from argv), or 20,000 when none is given.
int recipesArgument(int& argc, char** argv, int fallback = 20000);

// The value of --name=VALUE among the arguments (removed from argv), or empty.
QString takeOption(int& argc, char** argv, const char* name);

// Makes the data file at `path`: a copy of `kept` when that file exists,
// otherwise generated (and then also copied to `kept` when one is named).
void prepareLargeDataFile(const QString& path, const LargeDataSize& size, const QString& kept);

// Writes the data file at `path` (which must not exist). The content depends
// only on `size`: the same seed gives the same rows on every run.
// Throws std::runtime_error on failure.
void createLargeDataFile(const QString& path, const LargeDataSize& size = {});
