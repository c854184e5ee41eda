#pragma once
// A query read straight from the data file's connection, row by row, for
// windows that only need a column or two of many rows and no record set.

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
class Connection;

#include "data/storednumber.h"

class DataError;

// Whether a stored value is a number as a column that holds numbers must hold
// it (text or bytes there are not), and a whole one; Null is neither
// (StoredNumber tells the three apart).
bool isStoredNumber(const QVariant& v);
bool isStoredWholeNumber(const QVariant& v);

// The second column of `sql`'s rows by the first, read for the given ids:
// `sql` selects a key and a text and binds the ids as a JSON array, as in
// "... WHERE RecipeID IN (SELECT value FROM json_each(?))". An id no longer on
// file is left out. Throws DataError.
QHash<qint64, QString> textsByIds(Connection& connection, const QString& sql, const QSet<qint64>& ids);

class SqlRows {
public:
    // Prepares and binds; throws DataError when the text is refused.
    SqlRows(Connection& connection, const QString& sql, const QVariantList& params = {});
    ~SqlRows();
    SqlRows(const SqlRows&) = delete;
    SqlRows& operator=(const SqlRows&) = delete;

    // Steps to the next row: false after the last; throws DataError on failure.
    bool next();
    // A column of numbers read through the one reader (data/storednumber.h).
    StoredNumber stored(int col) const;
    StoredNumber storedWhole(int col) const;
    // Raw reads, for columns that do not hold numbers the user or another
    // program can write (row counts, SQLite's own answers, keys of rowid).
    qint64 integer(int col) const;
    double real(int col) const;
    bool isNull(int col) const;
    QString text(int col) const;
    std::string_view utf8(int col) const;   // valid until the next step
    QVariant value(int col) const;          // as the record sets read it
    // The value, which must be a number (a whole one) or, where allowed, empty;
    // anything else throws unreadableValue(column).
    qint64 wholeNumber(int col) const;
    double number(int col, bool emptyAllowed = true) const;
    int columnCount() const;
    QString columnName(int col) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
};
