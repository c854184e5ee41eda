/*
 * Formats money as dollars in fixed US English signs, reads a money text back by dropping every
 * "$" and "," and parsing the rest in the C locale, and formats plain numbers in the user's
 * locale. Money display rounds half away from zero, while formatNumber rounds half to even through
 * roundHalfEven.
 */
#include "data/money.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "data/rounding.h"

namespace {

// Rounds a half away from zero on the value's shortest decimal form, as a
// picture format does (2.675 -> 2.68), unlike the half-even rounding of
// stored numbers.
double roundHalfAway(double value, int digits)
{
    // The scaled value is printed with six decimals first so the rounding sees its short decimal
    // form: 2.675 * 100 is 267.4999..., printed as 267.500000, and floor(267.5 + 0.5) / 100 gives
    // 2.68.
    const double scale = std::pow(10.0, digits);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", std::fabs(value) * scale);
    const double r = std::floor(std::strtod(buf, nullptr) + 0.5) / scale;
    return value < 0 ? -r : r;
}

} // namespace

QString formatMoney(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double r = roundHalfAway(value, 2);
    // The minus sign is put before the "$" by hand, so -1 shows as "-$1.00"; -0.001 rounds to -0,
    // which is not below zero, so it shows as "$0.00".
    static const QLocale us(QLocale::English, QLocale::UnitedStates);
    QString text = QStringLiteral("$") + us.toString(std::fabs(r), 'f', 2);
    return r < 0 ? QStringLiteral("-") + text : text;
}

double parseMoney(const QString& text, bool* ok)
{
    QString t = text;
    // Every "$" and "," anywhere is removed before parsing, so "$1,234.50" reads as 1234.5 and the
    // placement of the commas is not checked.
    t.remove(u'$').remove(u',');
    bool good = false;
    double value = QLocale::c().toDouble(t.trimmed(), &good);
    // A text that is not a number, or whose value is not finite, gives 0 with ok set to false.
    if (!good || !std::isfinite(value)) {
        good = false;
        value = 0;
    }
    if (ok)
        *ok = good;
    return value;
}

QString formatNumber(double value, int decimals)
{
    const double r = roundHalfEven(value, decimals);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(r, 'f', decimals);
    if (decimals > 0) {
        const QString point = locale.decimalPoint();
        // Trailing zeros and then a bare decimal sign are cut: 2.50 with two decimals gives "2.5",
        // and 3.00 gives "3".
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A small negative value that rounds to zero prints as "-0" and is shown as "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}
