/*
 * Checks Print selections against two fixed shapes, an id list and a customer filter, with
 * whole-text regular expressions; readIdList also rewrites the ids it accepts.
 */
#include "reports/selection.h"

#include <QRegularExpression>
#include <QStringList>

bool readIdList(const QString& selection, QString* ids)
{
    static const QRegularExpression id(QStringLiteral("^\\s*(-?\\d{1,18})\\s*$"));
    // An empty selection splits into one empty part, and that part fails the match.
    const QStringList parts = selection.split(QLatin1Char(','));
    QStringList out;
    for (const QString& p : parts) {
        const auto m = id.match(p);
        if (!m.hasMatch())
            return false;
        // Eighteen digits always fit a qlonglong, and the rewrite drops blanks and leading zeros:
        // " 007" becomes "7" and "-0" becomes "0".
        out << QString::number(m.captured(1).toLongLong());
    }
    if (ids)
        *ids = out.join(QLatin1Char(','));
    return true;
}

bool isCustomerFilter(const QString& selection)
{
    static const QRegularExpression filter(QStringLiteral("^customerid=\\d{1,18}( or customerid=\\d{1,18})*$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return selection.isEmpty() || filter.match(selection).hasMatch();
}
