#pragma once
// Amount text as cooks type it ("2", "3/4", "1 1/2") and kitchen fractions.

#include <QString>
#include <optional>

// The number of an amount text. Callers check the text with
// isValidAmountText first; a text without "/" that is not a number throws
// std::invalid_argument.
double parseFraction(const QString& text);

// The number of a stored amount text, or nothing when it stands for none
// ("a handful", "1/0", "3 4"): such a text is never counted as 0 or as one
// unit. A fraction reads as parseFraction reads it; a text without "/" as a
// number in the C locale, whatever the user's, so a decimal typing refuses
// ("1.5") is read alike everywhere.
std::optional<double> readAmountText(const QString& text);

// Amount text of a value of zero or more: whole number and the smallest of
// 1/8, 1/4, 1/3, 3/8, 1/2, 5/8, 2/3, 3/4, 7/8 not below the rest.
QString formatFraction(double value);

// True for empty text, a whole number, a fraction or a whole number, one
// blank and a fraction; the denominator must lie in 1..32767.
bool isValidAmountText(const QString& text);
