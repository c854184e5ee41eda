#include "data/storednumber.h"

#include "data/recordset.h"

#include <sqlite3.h>

#include <cmath>

StoredNumber::StoredNumber(State state, double value, QVariant stored)
    : m_state(state), m_value(value), m_stored(std::move(stored))
{
}

StoredNumber StoredNumber::of(const QVariant& stored)
{
    if (!stored.isValid() || stored.isNull())
        return {State::Blank, 0, stored};
    switch (stored.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return {State::Number, static_cast<double>(stored.toLongLong()), stored};
    case QMetaType::Double: {
        const double d = stored.toDouble();
        return {std::isfinite(d) ? State::Number : State::Unreadable, std::isfinite(d) ? d : 0, stored};
    }
    default:
        return {State::Unreadable, 0, stored};
    }
}

StoredNumber StoredNumber::whole(const QVariant& stored)
{
    StoredNumber n = of(stored);
    if (n.isNumber() && n.m_value != std::floor(n.m_value))
        return {State::Unreadable, 0, stored};
    return n;
}

std::optional<double> StoredNumber::number() const
{
    if (isNumber())
        return m_value;
    return std::nullopt;
}

std::optional<double> StoredNumber::orBlank(double blank) const
{
    if (isUnreadable())
        return std::nullopt;
    return isBlank() ? blank : m_value;
}

std::optional<qint64> StoredNumber::wholeNumber() const
{
    if (!isNumber())
        return std::nullopt;
    if (m_stored.typeId() != QMetaType::Double)
        return m_stored.toLongLong();
    return static_cast<qint64>(m_value);
}

double StoredNumber::required(const QString& column) const
{
    if (!isNumber())
        throw unreadableValue(column);
    return m_value;
}

double StoredNumber::requiredOr(double blank, const QString& column) const
{
    if (isUnreadable())
        throw unreadableValue(column);
    return isBlank() ? blank : m_value;
}

qint64 StoredNumber::requiredWhole(const QString& column) const
{
    const auto n = wholeNumber();
    if (!n)
        throw unreadableValue(column);
    return *n;
}

DataError unreadableValue(const QString& column)
{
    return DataError(QStringLiteral("%1 holds a value that is not a number.").arg(column), SQLITE_MISMATCH);
}

bool sameStoredValue(const QVariant& a, const QVariant& b)
{
    const bool aNull = !a.isValid() || a.isNull(), bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull == bNull;
    const StoredNumber na = StoredNumber::of(a), nb = StoredNumber::of(b);
    if (na.isNumber() && nb.isNumber())
        return *na.number() == *nb.number();
    return a.typeId() == b.typeId() && a == b;
}
