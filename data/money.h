#pragma once
// Money texts: shown as "$##,##0.00" whatever the user's locale, read back
// after dropping every "$" and ",".

#include <QString>

QString formatMoney(double value);                   // 1234.5 -> "$1,234.50", -1 -> "-$1.00"
double parseMoney(const QString& text, bool* ok = nullptr);   // 0 when not a number

// Plain decimal text of a value rounded (half to even) to at most `decimals`
// places: no grouping, no trailing zeros, the user's decimal separator.
QString formatNumber(double value, int decimals);
