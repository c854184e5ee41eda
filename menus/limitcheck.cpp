#include "menus/limitcheck.h"

#include "data/localenumber.h"
#include "data/nutrientparameters.h"
#include "data/rounding.h"
#include "data/sqlrows.h"

QStringList limitWarnings(const QList<NutritionalLimit>& limits,
                          const std::function<QVariant(const QString& column)>& recipeValue)
{
    QStringList warnings;
    for (const NutritionalLimit& limit : limits) {
        const QString column = nutrientColumn(limit.name);
        if (column.isEmpty() || limit.amount.isNull())
            continue;
        const qint64 value = qRound64(roundHalfEven(recipeValue(column).toDouble()));
        const qint64 amount = qRound64(roundHalfEven(limit.amount.toDouble()));
        const bool fires = limit.comparison == QLatin1String("<")   ? value < amount
                         : limit.comparison == QLatin1String(">") ? value > amount
                                                                    : false;
        if (fires)
            warnings << (limit.comparison == QLatin1String(">") ? QStringLiteral("Greater than ")
                                                                 : QStringLiteral("Less than "))
                            + formatPlainNumber(limit.amount.toDouble()) + QLatin1Char(' ') + limit.name
                            + QStringLiteral("  (Recipe has ") + QString::number(value) + QLatin1Char(')');
    }
    return warnings;
}

QList<NutritionalLimit> readNutritionalLimits(Connection& connection, qint32 customerId)
{
    QList<NutritionalLimit> limits;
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
        rows.wholeNumber(0);
        rows.number(3);
        limits.append({rows.text(1), rows.text(2), rows.value(3)});
    }
    return limits;
}
