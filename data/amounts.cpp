#include "data/amounts.h"

#include <cmath>
#include <stdexcept>

#include "data/localenumber.h"
#include "data/rounding.h"
#include "data/storednumber.h"

namespace {

// Blanks only, not other white space: tabs are not part of amount text.
QString trimBlanks(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ')
        ++b;
    while (e > b && text.at(e - 1) == u' ')
        --e;
    return text.mid(b, e - b);
}

// The number formed by the leading digits, blanks ignored; empty counts 0.
double leadingDigits(QStringView piece)
{
    double n = 0;
    for (QChar c : piece) {
        if (c == u' ')
            continue;
        if (c < u'0' || c > u'9')
            break;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n;
}

struct KitchenFraction {
    double above;        // the rest, rounded to 4 decimals, must exceed this
    const char* text;    // nullptr: the next whole number
};

// 7/8, 6/8, 2/3, 5/8, 4/8, 3/8, 1/3, 2/8, 1/8 and 0, each rounded to 4 decimals.
constexpr KitchenFraction kFractions[] = {
    {0.875, nullptr}, {0.75, "7/8"}, {0.6667, "3/4"}, {0.625, "2/3"}, {0.5, "5/8"},
    {0.375, "1/2"},   {0.3333, "3/8"}, {0.25, "1/3"}, {0.125, "1/4"}, {0.0, "1/8"},
};

} // namespace

double parseFraction(const QString& text)
{
    const qsizetype slash = text.lastIndexOf(u'/');
    if (slash >= 0) {
        const qsizetype blank = slash > 0 ? text.lastIndexOf(u' ', slash - 1) : -1;
        const QStringView all(text);
        const QStringView whole = blank >= 0 ? all.left(blank) : QStringView();
        const QStringView fraction = all.mid(blank + 1);
        const qsizetype first = fraction.indexOf(u'/');
        const double numerator = leadingDigits(fraction.left(first));
        const double denominator = leadingDigits(fraction.mid(first + 1));
        return leadingDigits(whole) + numerator / denominator;
    }
    if (text.isEmpty())
        return 0;
    double value = 0;
    if (!readNumber(text, &value))
        throw std::invalid_argument("Not an amount: " + text.toStdString());
    return value;
}

std::optional<double> readAmountText(const QString& text)
{
    std::optional<double> value;
    if (!text.contains(u'/')) {
        // A stored text is data, not typing: a decimal such as "1.5" (which
        // only another program writes) reads the same in every locale, so
        // "1.500" is never 1500 in German and an exchange file reads alike
        // everywhere. An exponent, "inf" or "nan" is no amount a cook wrote.
        const QString number = text.trimmed();
        if (number.isEmpty())
            return 0.0;
        // A sign is no amount a cook wrote: a line holds none or more.
        double read = 0;
        if (number.front() == u'+' || number.front() == u'-' || !readPlainDecimal(number, &read))
            return std::nullopt;
        value = read;
    } else if (isValidAmountText(text)) {
        try {
            value = parseFraction(text);
        } catch (const std::invalid_argument&) {
        }
    }
    if (value && std::isfinite(*value) && std::fabs(*value) <= kLargestAmount)
        return value;
    return std::nullopt;
}

std::optional<double> lineAmount(const QVariant& textAmount, const QVariant& amount)
{
    if (!textAmount.isNull())
        return readAmountText(textAmount.toString());
    const StoredNumber stored = StoredNumber::of(amount);
    if (stored.isUnreadable())
        return std::nullopt;
    const double value = *stored.orBlank(0);
    if (!std::isfinite(value) || value < 0 || value > kLargestAmount)
        return std::nullopt;
    return value;
}

QString formatFraction(double value)
{
    double whole = std::floor(value);
    const double rest = roundHalfEven(value - whole, 4);
    const char* fraction = nullptr;
    for (const KitchenFraction& f : kFractions) {
        if (rest > f.above) {
            if (!f.text)
                whole += 1;
            fraction = f.text;
            break;
        }
    }
    QString result = whole >= 1 ? QString::number(whole, 'f', 0) : QString();
    if (fraction) {
        if (!result.isEmpty())
            result += u' ';
        result += QLatin1String(fraction);
    }
    return result;
}

bool isValidAmountText(const QString& text)
{
    const QString t = trimBlanks(text);
    if (t.isEmpty())
        return true;
    int slashes = 0, blanks = 0;
    for (QChar c : t) {
        if (c == u'/')
            ++slashes;
        else if (c == u' ')
            ++blanks;
        else if (c < u'0' || c > u'9')
            return false;
    }
    if (slashes > 1 || blanks > 1)
        return false;
    // "3 4" would pass the character rules but has no value as an amount.
    if (slashes == 0)
        return blanks == 0;
    // The denominator: digits, optionally after one blank ("1/ 2"), in 1..32767.
    const QString denominator = t.mid(t.lastIndexOf(u'/') + 1).trimmed();
    if (denominator.isEmpty() || denominator.contains(u' '))
        return false;
    bool ok = false;
    const int d = denominator.toInt(&ok);
    return ok && d >= 1 && d <= 32767;
}

bool isValidLineAmount(const QString& text)
{
    return isValidAmountText(text) && readAmountText(text).has_value();
}
