#pragma once
// The look at start-up for values another program wrote where the program's
// tables hold numbers: text or bytes there cannot be read as a number.

#include <QString>
#include <QVector>

class Connection;

struct ValueNotANumber {
    QString table;
    QString key;      // "RecipeID 100001"; "row 7" in a table without a key
    QString column;
};

// Reads each of the program's tables once and returns the values that are
// text or bytes in a column the program's schema has as a number, at most
// `most`; `more` tells whether there are others, and `total` how many there
// are in all. Tables and columns the file lacks are passed over. Throws
// DataError when the file cannot be read.
QVector<ValueNotANumber> valuesNotNumbers(Connection& conn, int most, bool* more = nullptr, qint64* total = nullptr);

// The log line that names one.
QString notANumberLogLine(const ValueNotANumber& value);
// The same words within a sentence: "table T, Key 1, column C".
QString notANumberPlace(const ValueNotANumber& value);
