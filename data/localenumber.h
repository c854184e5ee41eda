#pragma once
// Numbers and money as the user types and reads them, in the signs of the
// user's locale (QLocale()). Every box, and every place that reads back a text
// the program showed, goes through readNumber, so a text never changes
// magnitude on the way. Exchange files use their own locale-free form.

#include <QString>
#include <QStringView>

// Reads a typed or shown number: blanks around it and one "$" (before or
// after a leading "-") are dropped; the locale's decimal sign is the decimal
// sign; its group sign is accepted only between groups of three digits left
// of the decimal sign ("1,234.5" in en_US, "1.234,5" in de_DE), after a first
// group that does not start with 0. Anything else ("8,40" and "0,125" in
// en_US, "8.40" and "0.125" in de_DE, "8,4,0", "1e3") is not a number.
bool readNumber(const QString& text, double* value = nullptr);

// A plain decimal as stored data and files hold it, whatever the user's
// locale: an optional sign, digits and at most one "." ("-12.5", "+3", ".5");
// nothing else (no blanks, groups or exponent). False when it is not one.
bool readPlainDecimal(QStringView text, double* value);

// The number at the start of a text by the same signs: the whole text when
// readNumber reads it, otherwise its leading digits with the locale's decimal
// sign ("1200mg" is 1200, "0,5\"" 0.5 in de_DE); 0 when there are none.
double leadingNumber(const QString& text);

// "$" and the amount rounded (half away from zero) to two decimals, grouped,
// in the locale's signs: "$1,234.50" in en_US and C, "$1.234,50" in de_DE,
// "-$1.00" for a negative amount.
QString formatMoney(double value);

// The amount formatMoney shows: rounded (half away from zero) to two decimals.
double moneyAsShown(double value);

// The number of a money text by readNumber; 0 when it is not a number.
double parseMoney(const QString& text, bool* ok = nullptr);

// Plain decimal text of a value rounded (half to even) to at most `decimals`
// places: no grouping, no trailing zeros, the locale's decimal sign.
QString formatNumber(double value, int decimals);

// The value to fifteen significant digits as plain decimal text: no grouping,
// no exponent, the locale's decimal sign ("65,5" in de_DE).
QString formatPlainNumber(double value);
