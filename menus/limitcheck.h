#pragma once
// The nutritional-limit check of a recipe about to go on a menu: which of
// the customer's limits its nutrients per serving break.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class Connection;

struct NutritionalLimit {
    QString name;         // a nutrient name of table NutritionalParameters
    QString comparison;   // "<" warns below the amount, ">" above it
    QVariant amount;
};

// One warning line per limit the recipe breaks, in the limits' order, such
// as "Greater than 500 Calories  (Recipe has 501)". The recipe's value and the
// amount are compared as whole numbers, halves to even; the amount is shown
// as stored, in the user's signs. A limit of a nutrient that is none of the
// ten, without an amount or with another comparison never fires; nor does
// one whose recipe value cannot be read (unreadableNutrients names those).
// A blank recipe value counts as 0. `recipeValue` gives the recipe's value
// of a Recipes column.
QStringList limitWarnings(const QList<NutritionalLimit>& limits,
                          const std::function<QVariant(const QString& column)>& recipeValue);

// The nutrients the customer has a limit on whose recipe value is stored but
// is not a number (text written by another program): they cannot be checked.
// Named as a sentence names them ("Sodium", "Saturated Fat"), once each, in
// the limits' order.
QStringList unreadableNutrients(const QList<NutritionalLimit>& limits,
                                const std::function<QVariant(const QString& column)>& recipeValue);
// "its Sodium could not be read", "its Fat and Sodium could not be read".
QString unreadableNutrientsWords(const QStringList& nutrients);

// The customer's limits, read afresh, each with its nutrient's name (none for
// a parameter that is not on file). A row whose parameter or amount is not a
// number makes them unreadable: they cannot be checked. Throws DataError.
QList<NutritionalLimit> readNutritionalLimits(Connection& connection, qint32 customerId);
