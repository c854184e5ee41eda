/*
 * Maps the name text of a customer's nutritional parameter to the Recipes column it tests, through
 * one fixed table built on first use.
 */
#include "data/nutrientparameters.h"

#include <QHash>

QString nutrientColumn(const QString& parameterName)
{
    // The names compare exactly, as the customer editor stores them.
    static const QHash<QString, QString> columns = {
        {QStringLiteral("Calories"), QStringLiteral("Calories")},
        {QStringLiteral("gram(s) of Fat"), QStringLiteral("TotalFat")},
        {QStringLiteral("gram(s) of Saturated Fat"), QStringLiteral("SatFat")},
        {QStringLiteral("milligram(s) of Cholesterol"), QStringLiteral("Cholesterol")},
        {QStringLiteral("milligram(s) of Sodium"), QStringLiteral("Sodium")},
        {QStringLiteral("gram(s) of Carbohydrates"), QStringLiteral("Carbo")},
        {QStringLiteral("gram(s) of Sugar"), QStringLiteral("Sugars")},
        {QStringLiteral("gram(s) of Fiber"), QStringLiteral("Fiber")},
        {QStringLiteral("grams(s) of Protein"), QStringLiteral("Protein")},
        {QStringLiteral("gram(s) of Alcohol"), QStringLiteral("Alcohol")},
    };
    // QHash::value gives an empty string for any name not in the table, including one that differs
    // only in letter case or spacing.
    return columns.value(parameterName);
}
