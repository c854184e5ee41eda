/*
 * Builds the WHERE clause for a customer search, matching the name against first or last name and
 * the phone against the home phone, each as a substring.
 */
#include "customers/customersearch.h"

#include "data/connection.h"

namespace {

// Puts % on both sides before quoting, so "ann" matches "Joanne".
QString likeAnywhere(const QString& text)
{
    return sqlQuote(QLatin1Char('%') + text + QLatin1Char('%'));
}

} // namespace

QString customerSearchWhere(const QString& name, const QString& phone)
{
    QString where = QStringLiteral("WHERE ");
    if (!name.isEmpty()) {
        const QString p = likeAnywhere(name);
        where += QStringLiteral("(firstname like ") + p + QStringLiteral(" or lastname like ") + p
            + QStringLiteral(") AND ");
    }
    if (!phone.isEmpty())
        where += QStringLiteral("homephone like ") + likeAnywhere(phone) + QStringLiteral(" AND ");
    // With both texts empty nothing was appended, so there is no clause at all; otherwise the chop
    // drops the trailing "AND ".
    if (where == QLatin1String("WHERE "))
        return QString();
    where.chop(4);
    return where;
}
