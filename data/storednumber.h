#pragma once
// The one reader of a stored number. Another program may have written text or
// bytes where the tables hold numbers; such a value cannot be read, and is
// never taken as 0 or as a guess. Every read of a number column goes through
// here (tests/data/numberreads_test.cpp looks for reads that do not).

#include <QString>
#include <QVariant>
#include <optional>

class DataError;

class StoredNumber {
public:
    enum class State { Number, Blank, Unreadable };

    // A column of numbers: an integer or a real is a number, Null is blank,
    // anything else (text, bytes, a real that is not finite) cannot be read.
    static StoredNumber of(const QVariant& stored);
    // A column of whole numbers (ids, counts): a real with a fraction cannot
    // be read either.
    static StoredNumber whole(const QVariant& stored);

    State state() const { return m_state; }
    bool isNumber() const { return m_state == State::Number; }
    bool isBlank() const { return m_state == State::Blank; }
    bool isUnreadable() const { return m_state == State::Unreadable; }
    // The number, or nothing when blank or unreadable.
    std::optional<double> number() const;
    // The number, or `blank` for Null; nothing when unreadable.
    std::optional<double> orBlank(double blank) const;
    // The whole number (of a whole reading), or nothing.
    std::optional<qint64> wholeNumber() const;
    // The value as it was stored, so that a save can write it back unchanged.
    const QVariant& stored() const { return m_stored; }

    // The number; throws unreadableValue(column) when blank or unreadable.
    double required(const QString& column) const;
    // The number, or `blank` for Null; throws unreadableValue(column) when
    // the value cannot be read.
    double requiredOr(double blank, const QString& column) const;
    qint64 requiredWhole(const QString& column) const;

private:
    StoredNumber(State state, double value, QVariant stored);
    State m_state = State::Blank;
    double m_value = 0;
    QVariant m_stored;
};

// Whether two values of a column are the same as stored: both blank, the
// same number (an integer equals the same real), or the same other value.
// A save that writes only what changed compares with this.
bool sameStoredValue(const QVariant& a, const QVariant& b);

// The failure of a read that met a value a number column cannot hold.
DataError unreadableValue(const QString& column);
