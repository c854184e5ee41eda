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
    bool yesNo = false;    // takes the "True"/"False" the export writes
    bool amountText = false;  // a line's TextAmount: read by the amount rule
    // A recipe's Servings: required, and a number that, made whole, is 1 or
    // more; a recipe without servings counts as nothing wherever it is used.
    bool servings = false;
    // What else the value can be, as its editor takes it.
    enum class Kind {
        Any,
        Name,         // a recipe's Title or an ingredient's Name: required, not empty
        Figure,       // a figure that cannot be below zero
        PerServing,   // a recipe's nutrient: a figure that fits its box
        Exchange,     // a recipe's exchange: a figure that fits its box as written
        DietPoints,   // a whole figure that fits its box
        Cost,         // $0.00 to $99,999.99: required
        Id,           // a whole number in digits alone
    };
    Kind kind = Kind::Any;
    int decimals = 0;   // a per-serving figure's, for its box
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
// them, and "True"/"False" as -1/0 only in a Yes/No column (a word is no
// number anywhere else); an amount text only when the ingredient grid
// would take it; servings only as a whole number of 1 or more (an empty text
// is none); every other value only as its kind can be (valuerules.h): a
// figure without a sign, a per-serving figure or an exchange that fits its
// box, whole diet points that fit theirs, a cost in range, an id in digits,
// a name that is more than blanks. False when the text is no value of the
// column. The export holds what it writes to the same rule.
bool importValue(const ImportColumn& column, const QString& text, QVariant* value);

// The words for a text the column refuses, with the reason that applies:
// "..." is not a value for Column.
QString refusedValueText(const ImportColumn& column, QStringView text);
// Whether the column must hold a value in every row of the file.
inline bool isRequiredColumn(const ImportColumn& column)
{
    return column.servings || column.kind == ImportColumn::Kind::Name || column.kind == ImportColumn::Kind::Cost;
}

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
