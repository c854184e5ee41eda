/*
 * Checks each kind of value against its range and refuses what falls outside instead of adjusting
 * it. Text readers reject a sign, parse with readNumber or readPlainDecimal, then apply the
 * matching range test. The out pointer is written only on success, so a refused read leaves the
 * caller's value untouched.
 */
#include "data/valuerules.h"

#include <cmath>
#include <limits>

#include "data/localenumber.h"
#include "data/rounding.h"

namespace valuerule {

namespace {

bool hasSign(const QString& text)
{
    const QString t = text.trimmed();
    for (const QChar c : t) {
        // A sign anywhere counts, not only at the front, so text such as 5- is refused before it
        // is parsed.
        if (c == u'-' || c == u'+' || c == QChar(0x2212))
            return true;
    }
    return false;
}

bool inWholeRange(double v, qint64 lowest, qint64 highest)
{
    return std::isfinite(v) && v >= double(lowest) && v <= double(highest);
}

}   // namespace

bool isFigure(double value)
{
    // The signbit test refuses -0.0, which passes value >= 0.
    return std::isfinite(value) && value >= 0 && !std::signbit(value);
}

bool readFigure(const QString& text, double* value)
{
    double v = 0;
    if (hasSign(text) || !readNumber(text, &v) || !isFigure(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool readPlainFigure(QStringView text, double* value)
{
    double v = 0;
    if (text.startsWith(u'-') || text.startsWith(u'+') || !readPlainDecimal(text, &v) || !isFigure(v))
        return false;
    if (value)
        *value = v;
    return true;
}

bool isCost(double value)
{
    return std::isfinite(value) && value >= 0 && value <= kMaxCost;
}

bool readWhole(const QString& text, qint64 lowest, qint64 highest, qint64* value)
{
    double v = 0;
    // A fraction fails the floor test: 2.5 reads as 2.5, floor gives 2, and the text is refused.
    if (!readNumber(text, &v) || !inWholeRange(v, lowest, highest) || v != std::floor(v))
        return false;
    if (value)
        *value = qint64(v);
    return true;
}

bool readRoundedWhole(const QString& text, qint64 lowest, qint64 highest, qint64* value)
{
    double v = 0;
    if (!readNumber(text, &v) || !std::isfinite(v))
        return false;
    // Rounding comes before the range test: with highest 10, 10.5 rounds to 10 and is taken, while
    // 11.5 rounds to 12 and is refused.
    v = roundHalfEven(v, 0);
    if (!inWholeRange(v, lowest, highest))
        return false;
    if (value)
        *value = qint64(v);
    return true;
}

bool isServings(double value)
{
    return inWholeRange(value, 0, kMaxServings) && value == std::floor(value);
}

bool readServings(const QString& text, qint64* value)
{
    // Without the sign check, readWhole would take +3 as 3, because the range alone allows it.
    return !hasSign(text) && readWhole(text, 0, kMaxServings, value);
}

bool isDietPoints(double value)
{
    return inWholeRange(value, 0, kMaxDietPoints) && value == std::floor(value) && !std::signbit(value);
}

bool readDietPoints(const QString& text, qint64* value)
{
    return !hasSign(text) && readWhole(text, 0, kMaxDietPoints, value);
}

bool readPlainDietPoints(QStringView text, qint64* value)
{
    double v = 0;
    if (!readPlainFigure(text, &v) || !isDietPoints(v))
        return false;
    if (value)
        *value = qint64(v);
    return true;
}

bool readPlainId(QStringView text, qint64* value)
{
    // Nineteen digits may pass a row id's largest value.
    if (text.isEmpty() || text.size() > 19)
        return false;
    qint64 v = 0;
    for (const QChar c : text) {
        // Any character outside 0 to 9, including a sign, a point or a blank, refuses the whole
        // text.
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c.unicode() - u'0');
    }
    if (value)
        *value = v;
    return true;
}

}   // namespace valuerule
