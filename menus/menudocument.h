#pragma once
// The menu the planner has open, as values: its row, its lines by storage
// group, its bill with the tax and notes, and its shopping list. The planner's
// lists show rows of it and each edit is written into it once, when it is
// committed; the save, the costs and shopping generation take it as it is.

#include "menus/menutypes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

// A recipe about to be added, as the data file holds it.
struct RecipeToAdd {
    qint64 id = 0;
    QString title;
    QVariant categoryId, storageId, servings, cost;
};

// The line a recipe is added as: an entree in its own storage group when its
// category is Entree (a group outside the three is the Freezer), otherwise a
// side dish; its servings (0 without), one label, and its cost for them.
// A category, storage, servings or cost that cannot be read throws DataError.
MenuLine lineForRecipe(const RecipeToAdd& recipe);

// A store section's place in the shopping list, as stored; one that cannot
// be read (or is blank) goes last.
int storedSectionOrder(const QVariant& stored);

struct MenuDocument {
    qint32 menuId = -1;                 // -1: a new menu not saved yet
    qint32 customerId = 0;
    QDate date;                         // none: the menu has no service date
    QString note;
    QString billingNotes;
    QString shoppingNotes;

    // The lines in list order: the Fresh Serve group, then Refrigerator, then
    // Freezer; a line's storage is the group it stands in.
    QList<MenuLine> lines;
    // The bill: the grid's rows (blank ones too, which are not stored), the
    // tax as typed or as stored, and the totals as stored or last worked out.
    QList<BillingLine> billing;
    Money subTotal, tax, total;
    // The shopping list in the order it is listed (sortShopping).
    QList<ShoppingItem> shopping;

    // Values of the menu's row that could not be read (text where a number
    // belongs): shown empty, and left as stored by the save until the cook
    // enters them (a customer chosen, a tax typed, a total worked out).
    bool customerUnread = false;
    bool subTotalUnread = false;
    bool taxUnread = false;
    bool totalUnread = false;

    // Lists that could not be read: shown empty, not to be edited, and left as
    // stored by the save until the menu is read again.
    bool linesUnread = false;
    bool billingUnread = false;
    bool shoppingUnread = false;

    // --- lines
    // The place of the first line of a storage group, and the place after its
    // last line (where the next group begins).
    qsizetype groupStart(int storage) const;
    qsizetype groupEnd(int storage) const;
    // Puts the line at the end of its storage group; returns its place.
    qsizetype addToGroup(MenuLine line);
    // Puts the line right below the line at `above`, in that line's group.
    qsizetype insertBelow(qsizetype above, MenuLine line);
    // Puts the line at the top of a storage group.
    qsizetype insertAtTop(int storage, MenuLine line);
    // Puts a line added from the finder where the list's selection says: an
    // entree at the end of its storage group; a side dish right below the
    // line at `selectedLine`, else at the top of the group whose header is
    // selected (`selectedHeader`, 0 for none), else at the end of the list.
    // Returns its place.
    qsizetype addRecipeLine(MenuLine line, qsizetype selectedLine, int selectedHeader);
    // Moves a line one row up (-1) or down (1) and returns its new place.
    // At the edge of its group it moves past the group's header: up to the
    // end of the group above, down to the top of the group below. -1 when
    // there is no row to pass: the first line of Fresh Serve up, the last
    // line of Freezer down.
    qsizetype moveLine(qsizetype index, int direction);
    // The lines' costs added up; none when a cost could not be read (or the
    // lines could not be read at all).
    std::optional<Money> totalCost() const;

    // --- bill
    // Sub-total of the charges and total with the tax, as the boxes show them;
    // a total with a tax that could not be read stays as stored.
    void totalBill();
    // The total of the sub-total and the tax, when both were read.
    void totalWithTax();

    // --- shopping list
    // Keeps the items in listed order: by section order (two sections of one
    // order by their id), then name (letter case aside); the order of equal
    // items stays.
    void sortShopping();
    // Whether a store section has an item included.
    bool sectionIncluded(qint32 sectionId) const;
    void setSectionIncluded(qint32 sectionId, bool include);
};
