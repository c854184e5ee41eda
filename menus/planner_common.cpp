/*
 * Helpers the menu windows share: a painted side-bar strip with a vertical caption, and
 * conversions between stored values and dates or money amounts.
 */
#include "menus/planner_common.h"

#include "data/utilities.h"

#include <QDateTime>
#include <QLinearGradient>
#include <QPainter>

QPixmap sideBarPicture(int height, const QString& caption)
{
    // qMax keeps the height at least 1, so a zero or negative height still gives a pixmap that can
    // be painted on.
    QPixmap pm(44, qMax(height, 1));
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, QColor(110, 20, 40));
    g.setColorAt(1, QColor(200, 90, 60));
    p.fillRect(pm.rect(), g);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    f.setPointSize(14);
    p.setFont(f);
    // Moving to x 30 and 12 above the bottom, then turning by -90 degrees, makes the caption read
    // upward from the lower end of the strip.
    p.translate(30, pm.height() - 12);
    p.rotate(-90);
    p.drawText(0, 0, caption);
    return pm;
}

QDate storedDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    const QString s = v.toString().trimmed();
    // Text in the form "yyyy-MM-dd hh:mm:ss" is dated by its first ten characters; if that fails,
    // the whole text is tried as an ISO date-time, and text that is neither gives an invalid date.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate).date();
    return d;
}

QString dateToStored(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
}

double moneyValue(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(','));
    double v = 0;
    // For "$1,250.50" the text read is "1250.50"; text that readNumber does not accept gives 0,
    // the same as a zero amount.
    if (!readNumber(t.trimmed(), &v))
        return 0;
    return v;
}
