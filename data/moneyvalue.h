#pragma once
// Money as the menus add it up: line costs, charges, tax and totals. An
// amount is kept as given (a tax counts as typed) unless it is made a cost
// rounded to cents, half to even (3.125 -> 3.12). Negative amounts are
// amounts like any other.

#include <QString>

class Money {
public:
    constexpr Money() = default;
    constexpr explicit Money(double amount) : m_amount(amount) {}

    // Rounded to two decimals, an exact half to the even cent.
    static Money roundedToCents(double amount);
    // The cents the amount shows as ("$0.13" for 0.125): what an amount typed
    // into a money cell is kept as.
    static Money asShown(double amount);
    // A money text read back by the one number rule ("$1,234.50", "-$2.00",
    // "3.5" in en_US; "$1.234,50" in de_DE); 0 when it is no number.
    static Money fromText(const QString& text);
    // As fromText, but tells whether the text was a number at all.
    static bool readText(const QString& text, Money* out);

    double amount() const { return m_amount; }
    // "$1,234.50", "-$1.00".
    QString text() const;

    Money operator+(Money other) const { return Money(m_amount + other.m_amount); }
    Money& operator+=(Money other)
    {
        m_amount += other.m_amount;
        return *this;
    }
    bool operator==(const Money& other) const = default;

private:
    double m_amount = 0;
};
