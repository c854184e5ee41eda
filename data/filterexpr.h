#pragma once
// Filter and find criteria of record sets: `col = value`, <>, <, >, <=, >=,
// LIKE (with * or % and _ or ?), IS [NOT] NULL, AND, OR, NOT and parentheses.
// Values are 'text' (quotes doubled), "text", #date#, numbers, NULL, True/False.

#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>

class FilterExpr {
public:
    // Parses `text`; throws DataError on a malformed expression. Column names
    // are resolved through `columnIndex` (case ignored; -1 = unknown -> error).
    static std::unique_ptr<FilterExpr> parse(const QString& text,
                                             const std::function<int(const QString&)>& columnIndex);
    virtual ~FilterExpr() = default;
    virtual bool matches(const QVector<QVariant>& row) const = 0;
    // True when the whole expression is one `column = value` test with a
    // non-null value (find uses an index for it).
    virtual bool equalityTerm(int* column, QVariant* value) const { return false; }
};

// Compares two values the way criteria and sorts do: numbers numerically,
// text ignoring case, null before everything. Returns <0, 0, >0.
int compareValues(const QVariant& a, const QVariant& b);
bool likeMatch(const QString& value, const QString& pattern);
