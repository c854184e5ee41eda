#pragma once
// The menu store: a menu read into the planner's open menu, each of its lists
// on its own, and the menu save: the menu row, its shopping items when they
// changed, its billing rows and its lines, written together or not at all.

#include "menus/menudocument.h"

#include <QList>

class Connection;

// The menu's row: its id, customer, service date, notes, sub-total, tax and
// total. False when the menu is not on file. Throws DataError.
bool readMenuRow(Connection& conn, qint32 menuId, MenuDocument& menu);

// How the lines of a menu are read: the menu's own lines with their stored
// costs, or another menu's lines to copy, costed afresh from their recipes
// as they are now and without those whose recipe is gone.
enum class LineCosts { AsStored, FromRecipes };
// The menu's lines in the order they were saved, each in the group its
// StorageID puts it in (the groups follow in the order Fresh Serve,
// Refrigerator, Freezer: a line never moves the group back, one without a
// StorageID stays in the group before it). Servings are the line's, else its
// recipe's, else 0, as a whole number; labels a whole number, 0 without.
// A value that cannot be read (text where a number belongs) is named in the
// line's `unread` and shown empty; read FromRecipes, it makes the list
// unreadable instead. A line of the menu's own whose recipe is no longer on
// file is read as `recipeGone`, with its stored cost. Throws DataError.
QList<MenuLine> readMenuLines(Connection& conn, qint32 menuId, LineCosts costs);
// The menu's billing rows in their order, each charge kept as shown; a
// charge that cannot be read (text where a number belongs) is marked in its
// line (chargeUnread), and the bill is then not to be written. Throws
// DataError.
QList<BillingLine> readBilling(Connection& conn, qint32 menuId);
// The menu's stored shopping items with their store sections, by section
// order, name and recipe; an item whose section is gone (files of earlier
// releases hold such) is read as one of the default section. An amount that
// is not a number makes the list unreadable. Throws DataError.
QList<ShoppingItem> readShoppingItems(Connection& conn, qint32 menuId);

// The first side dish with no entree above it in its storage group, or -1.
qsizetype firstSideDishWithoutEntree(const QList<MenuLine>& lines);

// Billing notes as stored: with one trailing blank, which a note that has
// one already does not get again.
QString storedBillingNotes(const QString& text);

// What of a menu changed since it was read or saved: the lines (the lines
// are written only then) and the shopping list.
struct MenuChanges {
    bool lines = false;
    bool shopping = false;
};

enum class MenuSaveResult { Saved, SideDishWithoutEntree, NotOnFile };

// Checks the side-dish rule before anything is written, then writes the menu
// in one transaction and gives a new menu its MenuID. The sub-total and total
// are stored to the cent they show, the tax as it is. A list that could not
// be read is not written (for the bill, nor its sub-total, tax and total).
// A menu no longer on file gets nothing written. Each shopping item is
// written under a store section on file: one whose section was deleted
// since goes to the default section, and the menu then holds it there. The
// menu then holds its billing notes as stored. Throws DataError, with
// nothing written.
MenuSaveResult writeMenu(Connection& conn, MenuDocument& menu, MenuChanges changed);
