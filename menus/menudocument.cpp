/*
 * Builds menu lines from recipes and keeps the open menu's lines, bill and shopping list in order.
 * Line placement relies on the lines being sorted by storage number from highest to lowest.
 * groupStart and groupEnd find a group's bounds by scanning that order. Each insertion and move
 * shown goes through them or sits beside a line of the same group, so the order holds. The bill
 * functions update subTotal and total together with their unread flags.
 */
#include "menus/menudocument.h"

#include "data/recordset.h"
#include "data/storednumber.h"
#include "menus/menucosts.h"

#include <algorithm>
#include <cmath>

MenuLine lineForRecipe(const RecipeToAdd& recipe)
{
    MenuLine line;
    line.recipeId = recipe.id;
    line.title = recipe.title;
    // Where the line goes and what it counts is not guessed from a value that cannot be read.
    const auto read = [](const QVariant& v, const QString& column) {
        return StoredNumber::of(v).requiredOr(0, column);
    };
    line.kind = read(recipe.categoryId, QStringLiteral("CategoryID")) == kEntreeCategory ? MenuLineKind::Entree
                                                                                       : MenuLineKind::SideDish;
    const double storage = read(recipe.storageId, QStringLiteral("StorageID"));
    // A storage that is fractional or outside the three groups falls back to Freezer, so 2.5 and 7
    // both give the Freezer group.
    line.storage = storage >= kFreezer && storage <= kFreshServe && storage == std::floor(storage) ? int(storage) : kFreezer;
    const double servings = read(recipe.servings, QStringLiteral("Servings"));
    // std::round sends halves away from zero, so 3.5 servings shows as 4.
    line.servings = std::round(servings);
    line.labels = 1;
    // The line's servings equal the recipe's own, so lineCost scales by 1. The cost is the recipe
    // cost rounded to cents, or none when servings are 0.
    line.cost = lineCost(recipe.cost, recipe.servings, servings);
    return line;
}

int storedSectionOrder(const QVariant& stored)
{
    // 999 puts a section whose order is unreadable or blank after the sections that have a real
    // order.
    return static_cast<int>(StoredNumber::whole(stored).wholeNumber().value_or(999));
}

qsizetype MenuDocument::groupStart(int storage) const
{
    qsizetype i = 0;
    // The lines run from the highest storage number down, so a group starts after every line of a
    // higher number. With storages 3,3,2,1, groupStart(2) is 2.
    while (i < lines.size() && lines[i].storage > storage)
        ++i;
    return i;
}

qsizetype MenuDocument::groupEnd(int storage) const
{
    // A group ends where the lines of the next lower number begin. With storages 3,3,2,1,
    // groupEnd(2) = groupStart(1) = 3.
    return groupStart(storage - 1);
}

qsizetype MenuDocument::addToGroup(MenuLine line)
{
    const qsizetype at = groupEnd(line.storage);
    lines.insert(at, line);
    return at;
}

qsizetype MenuDocument::insertBelow(qsizetype above, MenuLine line)
{
    // The new line takes its neighbour's group, so the storage order holds. `above` must be a
    // valid place.
    line.storage = lines.at(above).storage;
    lines.insert(above + 1, line);
    return above + 1;
}

qsizetype MenuDocument::insertAtTop(int storage, MenuLine line)
{
    line.storage = storage;
    const qsizetype at = groupStart(storage);
    lines.insert(at, line);
    return at;
}

qsizetype MenuDocument::addRecipeLine(MenuLine line, qsizetype selectedLine, int selectedHeader)
{
    if (!line.isSideDish())
        return addToGroup(line);
    if (selectedLine >= 0)
        return insertBelow(selectedLine, line);
    // A selectedHeader of 0 means no header is selected.
    if (selectedHeader)
        return insertAtTop(selectedHeader, line);
    // With nothing selected, a side dish goes to the end of Freezer. Freezer is the last group, so
    // that is the end of the list.
    line.storage = kFreezer;
    return addToGroup(line);
}

qsizetype MenuDocument::moveLine(qsizetype index, int direction)
{
    MenuLine& line = lines[index];
    const qsizetype next = index + direction;
    // Within its group the line changes places with its neighbour; at the
    // group's edge it changes group and keeps its place.
    if (next >= 0 && next < lines.size() && lines[next].storage == line.storage) {
        lines.swapItemsAt(index, next);
        return next;
    }
    // For example, the first Refrigerator line moved up becomes the last Fresh Serve line at the
    // same place, because that group ends right above it.
    const int group = line.storage - direction;   // up: the group above has the higher number
    if (group < kFreezer || group > kFreshServe)
        return -1;
    line.storage = group;
    return index;
}

std::optional<Money> MenuDocument::totalCost() const
{
    // A sum with a term left out would be a wrong figure, not a smaller one.
    if (linesUnread && lines.isEmpty())
        return std::nullopt;
    for (const MenuLine& line : lines)
        if (line.isUnread(QStringLiteral("Cost")))
            return std::nullopt;
    return menuTotalCost(lines);
}

void MenuDocument::totalBill()
{
    const BillingTotals totals = billingTotals(billing, tax);
    // The charges' sum replaces any stored sub-total and marks it as read. The total follows only
    // if the tax was read too.
    subTotal = totals.subTotal;
    subTotalUnread = false;
    totalWithTax();
}

void MenuDocument::totalWithTax()
{
    if (subTotalUnread || taxUnread)
        return;
    total = subTotal + tax;
    totalUnread = false;
}

void MenuDocument::sortShopping()
{
    // stable_sort keeps items that tie on order, section and name in their present order.
    std::stable_sort(shopping.begin(), shopping.end(), [](const ShoppingItem& a, const ShoppingItem& b) {
        if (a.sectionOrder != b.sectionOrder)
            return a.sectionOrder < b.sectionOrder;
        // Two sections of one order stay apart, each under its own header.
        if (a.sectionId != b.sectionId)
            return a.sectionId < b.sectionId;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

bool MenuDocument::sectionIncluded(qint32 sectionId) const
{
    // A section with no items counts as not included.
    return std::any_of(shopping.cbegin(), shopping.cend(),
                       [sectionId](const ShoppingItem& i) { return i.sectionId == sectionId && i.include; });
}

void MenuDocument::setSectionIncluded(qint32 sectionId, bool include)
{
    for (ShoppingItem& item : shopping)
        if (item.sectionId == sectionId)
            item.include = include;
}
