#pragma once
// What the planner's rules work on: a menu line, a billing line and a
// shopping item, as the planner's open menu holds them.

#include "data/moneyvalue.h"

#include <QString>
#include <QStringList>
#include <optional>

// Storage groups of a menu, top to bottom as the planner lists them; the
// number is the stored StorageID.
constexpr int kFreshServe = 3;
constexpr int kRefrigerator = 2;
constexpr int kFreezer = 1;

// The recipe category whose recipes are added as entrees.
constexpr int kEntreeCategory = 1;

// A line's kind; the number is the stored Type.
enum class MenuLineKind { Entree = 1, SideDish = 2 };

struct MenuLine {
    qint64 recipeId = 0;
    QString title;                      // the recipe's title, never marked
    MenuLineKind kind = MenuLineKind::Entree;
    int storage = kFreshServe;          // the group the line stands in
    double servings = 0;
    int labels = 0;
    std::optional<Money> cost;          // none when the recipe has no cost or servings
    // The stored columns that could not be read (text where a number
    // belongs): shown empty, and the line is left as stored.
    QStringList unread;
    // The recipe is no longer on file (another program deleted it): the line
    // is marked and keeps its stored cost, which is the menu's own.
    bool recipeGone = false;

    bool isSideDish() const { return kind == MenuLineKind::SideDish; }
    bool isUnread(const QString& column) const { return unread.contains(column); }
};

struct BillingLine {
    QString itemName;
    Money charge;
    // The stored charge is text where a number belongs: shown empty, and the
    // bill is left as stored.
    bool chargeUnread = false;

    // An empty item with no charge, such as the grid's blank last row.
    bool isBlank() const { return itemName.isEmpty() && charge.amount() == 0 && !chargeUnread; }
};

struct ShoppingItem {
    QString name;
    QString amountText;                 // whole number and fraction
    QString unit;
    QString prep;
    QString usedIn;                     // the title of the recipe the line belongs to
    double amount = 0;
    qint32 sectionId = 0;
    QString sectionName;
    int sectionOrder = 0;
    bool include = true;
};
