#pragma once
// A large generated data file for benchmarks: the fresh schema and standard
// data, then recipes, ingredients, lines, customers and menus filled in bulk.

#include <QString>

struct LargeDataSize {
    int recipes = 20000;
    int ingredients = 5000;
    int linesPerRecipe = 10;      // 200,000 ingredient lines
    int customers = 2000;
    int menus = 10000;
    int recipesPerMenu = 3;
    int futureMenus = 300;        // menus dated after today (the main window's list)

    // The other tables scaled to a number of recipes: a quarter as many
    // ingredients, half as many menus, one customer per 20 recipes (at least
    // 2,000). 100,000 recipes give 1,000,000 lines, 25,000 ingredients,
    // 5,000 customers and 50,000 menus.
    static LargeDataSize forRecipes(int recipes);
    // "N recipes, N ingredients, ..." for the benchmarks' headings.
    QString describe() const;
};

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
