#pragma once
// The columns an import may write, and the file's value texts turned into
// values of the column's type.

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

struct ImportColumn {
    QString name;          // as the table spells it
    bool numeric = false;  // whole or decimal number (Yes/No included)
    bool integer = false;
    bool amountText = false;  // a line's TextAmount: read by the amount rule
    // A recipe's Servings: required, and a number that, made whole, is 1 or
    // more; a recipe without servings counts as nothing wherever it is used.
    bool servings = false;
};

// Columns of an exchanged table, keyed by lower-case name.
QHash<QString, ImportColumn> importColumns(const QString& table);

// Why a file text is no number, or None when it reads.
enum class NumberFault { None, NotANumber, Exponent, NotFinite, TooLarge };

// A number as files hold it, the same in every locale: an optional sign,
// digits and one "." or "," as the decimal point (never a digit group),
// blanks around it. An exponent, "inf" or "nan" is no number an export
// writes. Linear in the text, whatever its length.
NumberFault readExchangeNumber(QStringView text, double* value);

// The value of `text` for the column: numbers as readExchangeNumber reads
// them, "True"/"False" as -1/0; an amount text only when the ingredient grid
// would take it; servings only as a whole number of 1 or more (an empty text
// is none). False when the text is no value of the column. The export holds
// what it writes to the same rule.
bool importValue(const ImportColumn& column, const QString& text, QVariant* value);

// The words for a text the column refuses, with the reason that applies:
// "..." is not a value for Column.
QString refusedValueText(const ImportColumn& column, QStringView text);
// Whether the column must hold a value in every row of the file.
inline bool isRequiredColumn(const ImportColumn& column) { return column.servings; }

// A whole number read from a file text (ids, store sections); false when the
// text is no number.
bool importNumber(QStringView text, qint64* value);

// A value of the file as a message quotes it: at most 20 characters, then
// "…", so that a huge value makes neither a slow nor a screen-wide message.
QString quotedValue(QStringView text);

// The amount a line of the file stores when its TextAmount is empty or
// missing: its Amount, within the bound of a line's amount; nothing when the
// Amount is outside it. A line with neither holds the blank amount (0).
std::optional<double> amountWithoutText(QStringView amount);
// Why amountWithoutText refuses `amount`, in words.
QString refusedAmountText(QStringView amount);
