#pragma once
// The columns an import may write, and the file's value texts turned into
// values of the column's type.

#include <QHash>
#include <QString>
#include <QVariant>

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

// A number as files hold it, whatever the user's locale: "." or "," is the
// decimal point, never a digit group. False when the text is no number.
bool readExchangeNumber(QStringView text, double* value);

// The value of `text` for the column: numbers as readExchangeNumber reads
// them, "True"/"False" as -1/0; an amount text only when the amount rule
// reads it; servings only when they are 1 or more (an empty text is none).
// False when the text is no value of the column. The export holds what it
// writes to the same rule.
bool importValue(const ImportColumn& column, const QString& text, QVariant* value);

// The words for a text the column refuses: "..." is not a value for Column.
QString refusedValueText(const ImportColumn& column, const QString& text);
// Whether the column must hold a value in every row of the file.
inline bool isRequiredColumn(const ImportColumn& column) { return column.servings; }

// A whole number read from a file text (ids, store sections); false when the
// text is no number.
bool importNumber(QStringView text, qint64* value);
