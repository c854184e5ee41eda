#pragma once
// A query read straight from the data file's connection, row by row, for
// windows that only need a column or two of many rows and no record set.

#include <QString>
#include <QVariantList>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;
class Connection;

class SqlRows {
public:
    // Prepares and binds; throws DataError when the text is refused.
    SqlRows(Connection& connection, const QString& sql, const QVariantList& params = {});
    ~SqlRows();
    SqlRows(const SqlRows&) = delete;
    SqlRows& operator=(const SqlRows&) = delete;

    // Steps to the next row: false after the last; throws DataError on failure.
    bool next();
    qint64 integer(int col) const;
    double real(int col) const;
    bool isNull(int col) const;
    QString text(int col) const;
    std::string_view utf8(int col) const;   // valid until the next step
    QVariant value(int col) const;          // as the record sets read it
    int columnCount() const;
    QString columnName(int col) const;

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
};
