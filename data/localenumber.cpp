#include "data/localenumber.h"

#include <charconv>

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>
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
    const double scale = std::pow(10.0, digits);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", std::fabs(value) * scale);
    const double r = std::floor(std::strtod(buf, nullptr) + 0.5) / scale;
    return value < 0 ? -r : r;
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The digits of groups split at their group signs; empty unless every group
// but a first of one to three digits has three.
QString groupsOfThree(const QStringList& parts)
{
    if (parts.first().isEmpty() || parts.first().size() > 3 || parts.first().startsWith(u'0'))
        return QString();
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (parts.at(i).size() != 3)
            return QString();
    return parts.join(QString());
}

// The digits of a whole part, with group signs only between groups of three
// ("1,234,567"); empty when the grouping is wrong. A first group that starts
// with 0 is no grouping anyone writes: "0,125" is a decimal typed in the
// other locale's signs, never 125.
QString wholeDigits(const QString& whole, const QString& group)
{
    if (group.isEmpty() || !whole.contains(group))
        return whole;
    const QStringList parts = whole.split(group);
    return groupsOfThree(parts);
}

bool isSpaceGroup(const QString& group)
{
    return group == QStringView(u"\u00A0") || group == QStringView(u"\u202F") || group == QStringView(u" ");
}

// A locale that groups with a no-break space shows a sign no keyboard types:
// an ordinary space (or the other no-break space, as pasted) in its place is
// the same sign.
QString spaceGroupedDigits(const QString& whole)
{
    static const QRegularExpression spaces(QStringLiteral("[ \\x{00A0}\\x{202F}]"));
    if (!whole.contains(spaces))
        return whole;
    return groupsOfThree(whole.split(spaces));
}

} // namespace

bool readNumber(const QString& text, double* value)
{
    const QLocale locale;
    QString t = text.trimmed();
    bool negative = false;
    auto takeSign = [&] {
        if (t.startsWith(u'-') || t.startsWith(locale.negativeSign())) {
            negative = true;
            t = t.mid(t.startsWith(u'-') ? 1 : locale.negativeSign().size()).trimmed();
        } else if (t.startsWith(u'+')) {
            t = t.mid(1).trimmed();
        }
    };
    takeSign();
    if (t.startsWith(u'$')) {
        t = t.mid(1).trimmed();
        if (!negative)
            takeSign();
    }

    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    const qsizetype at = t.indexOf(point);
    const QString wholeText = at < 0 ? t : t.left(at);
    const QString fraction = at < 0 ? QString() : t.mid(at + point.size());
    const QString whole = isSpaceGroup(group) ? spaceGroupedDigits(wholeText) : wholeDigits(wholeText, group);
    if (whole.isEmpty() && !wholeText.isEmpty())
        return false;
    if (whole.isEmpty() && fraction.isEmpty())
        return false;
    for (const QString& digits : {whole, fraction})
        for (QChar c : digits)
            if (!isDigit(c))
                return false;

    const QString plain = (whole.isEmpty() ? QStringLiteral("0") : whole) + u'.'
                        + (fraction.isEmpty() ? QStringLiteral("0") : fraction);
    bool ok = false;
    const double v = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    if (value)
        *value = negative && v != 0 ? -v : v;
    return true;
}

QString formatMoney(double value)
{
    if (!std::isfinite(value))
        return QString();
    const double r = roundHalfAway(value, 2);
    // The C locale leaves out group signs by default; money is always grouped.
    QLocale locale;
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const QString text = QStringLiteral("$") + locale.toString(std::fabs(r), 'f', 2);
    return r < 0 ? QStringLiteral("-") + text : text;
}

double moneyAsShown(double value)
{
    return std::isfinite(value) ? roundHalfAway(value, 2) : value;
}

double parseMoney(const QString& text, bool* ok)
{
    double value = 0;
    const bool good = readNumber(text, &value);
    if (ok)
        *ok = good;
    return good ? value : 0;
}

QString formatNumber(double value, int decimals)
{
    const double r = roundHalfEven(value, decimals);
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(r, 'f', decimals);
    if (decimals > 0) {
        const QString point = locale.decimalPoint();
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

QString formatPlainNumber(double value)
{
    // Fifteen significant digits hide the binary noise of sums (0.1 + 0.2).
    const double r = QByteArray::number(value, 'g', 15).toDouble();
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return r == 0 ? locale.toString(0) : locale.toString(r, 'f', QLocale::FloatingPointShortest);
}

double leadingNumber(const QString& text)
{
    const QString t = text.trimmed();
    double v = 0;
    if (readNumber(t, &v))
        return v;
    const QString dec = QRegularExpression::escape(QLocale().decimalPoint());
    const QRegularExpression lead(QStringLiteral("^[-+]?(\\d+(%1\\d*)?|%1\\d+)").arg(dec));
    const auto m = lead.match(t);
    if (m.hasMatch() && readNumber(m.captured(0), &v))
        return v;
    return 0;
}

bool readPlainDecimal(QStringView text, double* value)
{
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.sliced(1);
    }
    // Longer is no amount or value anyone wrote; the digits stay on the stack.
    constexpr qsizetype kLongest = 40;
    if (text.isEmpty() || text.size() > kLongest)
        return false;
    char digits[kLongest] = {};
    bool digit = false, point = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
        digits[i] = char(c);
    }
    double v = 0;
    const auto [end, ec] = std::from_chars(digits, digits + text.size(), v);
    if (!digit || ec != std::errc() || end != digits + text.size())
        return false;
    *value = negative ? -v : v;
    return true;
}
