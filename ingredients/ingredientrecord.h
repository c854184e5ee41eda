#pragma once
// The ingredient editor's row as values: every column of one Ingredients row
// as read (or as a new one starts), the edits made to it, and its write. A new
// ingredient takes its id when it is written, so that an id another window
// took meanwhile is never written twice.

#include <QHash>
#include <QString>
#include <QVariant>
#include <optional>

class Connection;

struct IngredientRecord {
    qint32 id = 0;                     // 0 until a new ingredient is written
    QHash<QString, QVariant> values;   // by column, IngredientID apart
    QHash<QString, QVariant> read;     // as on file when read or last written

    bool isNew() const { return id == 0; }
    QVariant value(const QString& column) const { return values.value(column); }
    void set(const QString& column, const QVariant& v) { values.insert(column, v); }
    // The value as read, when it is kept as it is.
    bool unchanged(const QString& column) const;
};

// A new ingredient: filed under the default store location.
IngredientRecord newIngredientRecord();
// The ingredient on file, or nothing when it is gone; throws DataError when
// it cannot be read.
std::optional<IngredientRecord> findIngredientRecord(Connection& conn, qint32 id);
// The id the next new ingredient takes: one after the highest, in the user range.
qint32 nextIngredientId(Connection& conn);
// Whether the ingredient is on file; throws DataError when that cannot be read.
bool ingredientOnFile(Connection& conn, qint32 id);
// Writes the columns changed since the read (a new ingredient whole, under
// the next free id) and returns the id; nothing when an ingredient being
// edited is no longer on file, which is never written again. Throws DataError.
std::optional<qint32> writeIngredientRecord(Connection& conn, const IngredientRecord& record);
