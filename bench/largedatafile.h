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
};

// Writes the data file at `path` (which must not exist). The content depends
// only on `size`: the same seed gives the same rows on every run.
// Throws std::runtime_error on failure.
void createLargeDataFile(const QString& path, const LargeDataSize& size = {});
