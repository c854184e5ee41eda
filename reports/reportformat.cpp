/*
 * Formats report values and finds their date patterns. formatReportValue prints a value under one
 * of four number formats as a stored number, otherwise as a date when it is a date value or ISO
 * date text, otherwise plainly; reportDateForm returns the pattern that same date would print
 * with. Date patterns come from the current locale.
 */
#include "reports/reportformat.h"

#include "data/money.h"
#include "data/rounding.h"
#include "data/storednumber.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

// Dates are kept as ISO text; a stored date prints as a date.
QDateTime storedDate(const QVariant& v)
{
    // Text with seconds reads whole; a date alone, or one with minutes but no seconds, fails that
    // parse and falls back to its date at midnight. Any other text gives an invalid date.
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.metaType().id() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d( \\d\\d:\\d\\d(:\\d\\d)?)?$"));
    const QString s = v.toString();
    if (!iso.match(s).hasMatch())
        return {};
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    return dt;
}

// Only these numeric types count, so a number held as text is not one; formatReportValue uses this
// to keep numbers from being read as dates.
bool isNumber(const QVariant& v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

QString shortDateFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // A two-digit year pattern is widened: "M/d/yy" becomes "M/d/yyyy".
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QString longDateFormat()
{
    const QLocale locale;
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return QStringLiteral("MMMM d, yyyy");
    // The locale's long form, its weekday left out with the signs that set it
    // apart ("dddd, d MMMM yyyy", "y. MMMM d., dddd").
    static const QRegularExpression weekday(QStringLiteral("^dddd[\\s,.]*|[\\s,]*dddd$|dddd[\\s,]*"));
    // "dddd, d MMMM yyyy" loses its leading weekday and comma and gives "d MMMM yyyy"; a form left
    // with no month name falls back to that same fixed form.
    const QString form = locale.dateFormat(QLocale::LongFormat).replace(weekday, QString()).trimmed();
    return form.contains(QLatin1String("MMM")) ? form : QStringLiteral("d MMMM yyyy");
}

QString shortDateText(const QDate& d)
{
    return QLocale().toString(d, shortDateFormat());
}


bool isNumberFormat(const QString& format)
{
    return format == QLatin1String("currency") || format == QLatin1String("0") || format == QLatin1String("0.0")
           || format == QLatin1String("0.##");
}

QString formatReportNumber(double value, const QString& format)
{
    if (format == QLatin1String("currency"))
        return formatMoney(value);
    // Half to even to a whole number: 2.5 prints "2".
    if (format == QLatin1String("0"))
        return QString::number(roundHalfEven(value, 0), 'f', 0);
    if (format == QLatin1String("0.##"))
        return formatNumber(value, 2);
    if (format == QLatin1String("0.0")) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        // One decimal in the locale's own decimal sign, with no group separators: 1234.56 prints
        // as 1234.6.
        return locale.toString(roundHalfEven(value, 1), 'f', 1);
    }
    return formatPlainNumber(value);
}

QString formatReportValue(const QVariant& value, const QString& format)
{
    if (value.isNull() || !value.isValid())
        return {};
    const StoredNumber stored = StoredNumber::of(value);
    // Under a number format, a value that does not read as a number prints empty, never as text.
    if (isNumberFormat(format))
        return stored.isNumber() ? formatReportNumber(*stored.number(), format) : QString();
    const QDateTime dt = isNumber(value) ? QDateTime() : storedDate(value);
    if (dt.isValid()) {
        if (!format.isEmpty())
            return QLocale().toString(dt.date(), format);
        QString s = shortDateText(dt.date());
        // The time is added only when it is not midnight.
        if (dt.time() != QTime(0, 0))
            s += QLatin1Char(' ') + QLocale().toString(dt.time(), QLocale::ShortFormat);
        return s;
    }
    // Doubles not taken as dates print through formatPlainNumber; everything else prints as its
    // text.
    if (stored.isNumber() && value.typeId() == QMetaType::Double)
        return formatPlainNumber(*stored.number());
    return value.toString();
}

QString reportDateForm(const QVariant& value, const QString& format)
{
    // Empty for the cases formatReportValue does not print as dates: null, numeric types and the
    // number formats.
    if (value.isNull() || !value.isValid() || isNumber(value) || format == QLatin1String("currency")
        || format == QLatin1String("0") || format == QLatin1String("0.0") || format == QLatin1String("0.##"))
        return {};
    if (!storedDate(value).isValid())
        return {};
    return format.isEmpty() ? shortDateFormat() : format;
}
