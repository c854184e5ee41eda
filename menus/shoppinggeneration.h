#pragma once
// A menu's shopping list made from its lines: every ingredient line of every
// recipe, scaled from the recipe's servings to the line's, sub-recipes
// followed to any depth as batches. Nothing is merged or converted.

#include "menus/menutypes.h"

#include <QList>
#include <QStringList>

struct ShoppingGeneration {
    QList<ShoppingItem> items;   // in the order the lines were visited
    QStringList noServings;      // titles of recipes with 0 servings: nothing of theirs was added
    QStringList cycles;          // "A > B > A": sub-recipes leading back to a recipe that uses them
    // Menu lines whose recipe is no longer on file, then lines that could not
    // be read (text where an id or amount belongs, a recipe's servings that
    // are not a number) or name no ingredient on file: nothing was added for
    // them.
    QStringList unread;
    QString failure;             // why a recipe could not be read; the list is incomplete then
};

// The items of the lines' recipes (each line's recipe and servings count);
// an ingredient without a store section goes to the default section.
ShoppingGeneration generateShoppingItems(const QList<MenuLine>& lines);
