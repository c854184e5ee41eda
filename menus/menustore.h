#pragma once
// The menu store: a menu's billing rows and shopping items as the planner
// reads them, and the menu save: the menu row, its shopping items when they
// changed, its billing rows and its lines, written together or not at all.

#include "menus/menutypes.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <optional>

class Connection;

struct MenuToSave {
    qint32 menuId = -1;                 // -1: a new menu, numbered by the save
    QVariant customerId;
    QDate date;                         // none: no service date
    QString note;
    Money subTotal, tax, total;
    QString billingNotes;               // as stored (storedBillingNotes)
    QString shoppingNotes;
    // Blank lines are not stored. None: the bill could not be read, so its
    // stored rows, SubTotal, Tax and Total are left as they are.
    std::optional<QList<BillingLine>> billing = QList<BillingLine>();
    std::optional<QList<ShoppingItem>> shoppingItems;   // only when the list was changed
    std::optional<QList<MenuLine>> lines;               // only when the lines were changed
};

// The menu's billing rows in their order. Throws DataError.
QList<BillingLine> readBilling(Connection& conn, qint32 menuId);
// The menu's stored shopping items with their store sections, by section
// order, name and recipe; items whose section is gone are not read. Throws
// DataError.
QList<ShoppingItem> readShoppingItems(Connection& conn, qint32 menuId);

// The first side dish with no entree above it in its storage group, or -1.
qsizetype firstSideDishWithoutEntree(const QList<MenuLine>& lines);

// Billing notes as stored: with one trailing blank, which a note that has
// one already does not get again.
QString storedBillingNotes(const QString& text);

enum class MenuSaveResult { Saved, SideDishWithoutEntree };

// Checks the side-dish rule before anything is written, then writes the menu
// in one transaction and gives a new menu its MenuID. Stored shopping items
// whose store section is gone are kept: nobody saw them. Throws DataError,
// with nothing written.
MenuSaveResult writeMenu(Connection& conn, MenuToSave& menu);
