#pragma once
// Amount text as cooks type it ("2", "3/4", "1 1/2") and kitchen fractions.

#include <QString>
#include <QVariant>
#include <optional>

// The number of an amount text. Callers check the text with
// isValidAmountText first; a text without "/" that is not a number throws
// std::invalid_argument.
double parseFraction(const QString& text);

// The largest amount a line holds, either way from 0. A larger one is no
// amount: no calculation may run out of figures on it.
constexpr double kLargestAmount = 99999;

// The number of a stored amount text, or nothing when it stands for none
// ("a handful", "1/0", "3 4", "a handful/2", "-2", "1e308", "inf", "100000"):
// such a text is never counted as 0 or as one unit. A fraction reads only in
// the shape isValidAmountText accepts; a text without "/" only as a plain
// decimal (digits, one point, no sign) in the C locale, whatever the user's,
// so a decimal typing refuses ("1.5") is read alike everywhere. Beyond
// kLargestAmount nothing reads.
std::optional<double> readAmountText(const QString& text);

// The amount a recipe line counts, from its two stored forms. The text is
// the line's amount when it is not Null (empty: 0, the blank amount of one
// unit or one batch), whatever Amount holds; only a Null text leaves Amount
// to be counted, within the same bound (0 to kLargestAmount). Nothing when
// the form counted cannot be read: such a line is named, never counted.
std::optional<double> lineAmount(const QVariant& textAmount, const QVariant& amount);

// Amount text of a value of zero or more: whole number and the smallest of
// 1/8, 1/4, 1/3, 3/8, 1/2, 5/8, 2/3, 3/4, 7/8 not below the rest.
QString formatFraction(double value);

// True for empty text, a whole number, a fraction or a whole number, one
// blank and a fraction; the denominator must lie in 1..32767.
bool isValidAmountText(const QString& text);

// The amount an ingredient line takes as typed: a shape isValidAmountText
// accepts that readAmountText reads, so the grid and the import hold the
// same bound.
bool isValidLineAmount(const QString& text);
