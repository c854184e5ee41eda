/*
 * Checks a recipe's nutrient values against a customer's nutritional limits, and reads those
 * limits from the data file. Each limit's nutrient name is turned into a Recipes column by
 * nutrientColumn. The recipe's value for that column comes from the caller's recipeValue callback,
 * so the checks themselves run no query. limitWarnings and unreadableNutrients skip the same
 * limits that have no column or no amount. The first reports the limits the recipe breaks; the
 * second names those whose recipe value is not a number.
 */
#include "menus/limitcheck.h"

#include "data/errors.h"
#include "data/localenumber.h"
#include "data/nutrientparameters.h"
#include "data/rounding.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"

namespace {

// A stored value a limit can be checked on: a number, or blank (which counts as 0).
bool readableValue(const QVariant& value)
{
    return !StoredNumber::of(value).isUnreadable();
}

// "milligram(s) of Sodium" -> "Sodium"; "Calories" stays.
QString nutrientWord(const QString& parameterName)
{
    // Only the first " of " splits the name, so "grams of Saturated Fat" gives "Saturated Fat".
    // The 4 characters skipped are the separator itself.
    const qsizetype of = parameterName.indexOf(QStringLiteral(" of "));
    return of < 0 ? parameterName : parameterName.mid(of + 4);
}

} // namespace

QStringList limitWarnings(const QList<NutritionalLimit>& limits,
                          const std::function<QVariant(const QString& column)>& recipeValue)
{
    QStringList warnings;
    for (const NutritionalLimit& limit : limits) {
        const QString column = nutrientColumn(limit.name);
        if (column.isEmpty() || limit.amount.isNull())
            continue;
        // An empty optional here means the value could not be read, and such a limit is left to
        // unreadableNutrients. A blank or unreadable limit amount also skips the limit.
        const std::optional<double> stored = StoredNumber::of(recipeValue(column)).orBlank(0);
        const std::optional<double> limitAmount = StoredNumber::of(limit.amount).number();
        if (!stored || !limitAmount)
            continue;
        // Both sides are rounded before they are compared. With ">" 500, a recipe value of 500.5
        // rounds to 500 (half to even) and does not fire, while 501.5 rounds to 502 and does.
        const qint64 value = qRound64(roundHalfEven(*stored));
        const qint64 amount = qRound64(roundHalfEven(*limitAmount));
        const bool fires = limit.comparison == QLatin1String("<")   ? value < amount
                         : limit.comparison == QLatin1String(">") ? value > amount
                                                                    : false;
        // The warning shows the limit amount unrounded, beside the recipe's rounded value.
        if (fires)
            warnings << (limit.comparison == QLatin1String(">") ? QStringLiteral("Greater than ")
                                                                 : QStringLiteral("Less than "))
                            + formatPlainNumber(*limitAmount) + QLatin1Char(' ') + limit.name
                            + QStringLiteral("  (Recipe has ") + QString::number(value) + QLatin1Char(')');
    }
    return warnings;
}

QStringList unreadableNutrients(const QList<NutritionalLimit>& limits,
                                const std::function<QVariant(const QString& column)>& recipeValue)
{
    QStringList names;
    for (const NutritionalLimit& limit : limits) {
        const QString column = nutrientColumn(limit.name);
        if (column.isEmpty() || limit.amount.isNull() || readableValue(recipeValue(column)))
            continue;
        const QString name = nutrientWord(limit.name);
        // Two limits on one nutrient, such as a "<" and a ">" on Sodium, name it only once.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

QString unreadableNutrientsWords(const QStringList& nutrients)
{
    return QStringLiteral("its %1 could not be read").arg(namesInWords(nutrients));
}

QList<NutritionalLimit> readNutritionalLimits(Connection& connection, qint32 customerId)
{
    QList<NutritionalLimit> limits;
    // The LEFT JOIN keeps a limit whose parameter is not in NutritionalParameters. Its name column
    // is then null, so the limit gets no name.
    SqlRows rows(connection,
                 QStringLiteral("SELECT NutritionalParametersToCustomers.NutritionalParametersID, "
                                "NutritionalParameters.Name, NutritionalParametersToCustomers.Comparison, "
                                "NutritionalParametersToCustomers.Amount "
                                "FROM NutritionalParametersToCustomers LEFT JOIN NutritionalParameters "
                                "ON NutritionalParameters.NutritionalParametersID = "
                                "NutritionalParametersToCustomers.NutritionalParametersID "
                                "WHERE NutritionalParametersToCustomers.CustomerID = ?"),
                 {customerId});
    while (rows.next()) {
        // These two reads are made only to check the parameter id and the amount. Their results
        // are dropped, and the amount is kept as the stored value.
        rows.wholeNumber(0);
        rows.number(3);
        limits.append({rows.text(1), rows.text(2), rows.value(3)});
    }
    return limits;
}
