/*
 * Converts service dates between the stored text form and QDate, and accepts date and date-time
 * values as they are.
 */
#include "menus/menudates.h"

#include <QDateTime>

QDate storedDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QString s = v.toString().trimmed();
    // The first ten characters are tried as a plain ISO date. If that fails, the whole text is
    // parsed as an ISO date-time; if both fail, the date is invalid.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate).date();
    return d;
}

QString dateToStored(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}
