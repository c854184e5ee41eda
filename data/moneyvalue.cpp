/*
 * Money wraps one double amount and relies on the money text functions to round to shown cents,
 * read and format; roundedToCents rounds half to even through roundHalfEven instead.
 */
#include "data/moneyvalue.h"

#include "data/money.h"
#include "data/rounding.h"

Money Money::roundedToCents(double amount)
{
    return Money(roundHalfEven(amount, 2));
}

Money Money::asShown(double amount)
{
    return Money(moneyAsShown(amount));
}

bool Money::readText(const QString& text, Money* out)
{
    bool ok = false;
    const double v = parseMoney(text, &ok);
    if (out)
        *out = Money(v);
    return ok;
}

Money Money::fromText(const QString& text)
{
    Money m;
    // The read result is ignored, so an unreadable text gives a zero amount.
    readText(text, &m);
    return m;
}

QString Money::text() const
{
    return formatMoney(m_amount);
}
