#pragma once
// One flipped bit in an index page of RecipeIngredients: every page still
// reads (SQLite's quick check passes), but the index no longer matches its
// table, so a search through it misses a line.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace indexdamage {

inline qint64 scalarOf(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    qint64 out = -1;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return out;
}

inline QString firstRowOf(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QString out;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return out;
}

inline quint64 readVarint(const QByteArray& b, qsizetype& at)
{
    quint64 v = 0;
    for (int i = 0; i < 9; ++i) {
        const quint8 c = quint8(b[at++]);
        if (i == 8)
            return (v << 8) | c;
        v = (v << 7) | (c & 0x7f);
        if (!(c & 0x80))
            break;
    }
    return v;
}

// Flips the lowest bit of the RecipeID the first cell of a leaf page of the
// index RecipeIngredientsRecipeID holds, in the closed data file `file`,
// which must hold recipe lines.
inline void flipIndexBit(const QString& file)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    const qint64 pageSize = scalarOf(db, "PRAGMA page_size");
    const qint64 page = scalarOf(db, "SELECT pageno FROM dbstat WHERE name = 'RecipeIngredientsRecipeID' "
                                     "AND pagetype = 'leaf' AND ncell > 0 ORDER BY pageno LIMIT 1");
    sqlite3_close_v2(db);
    ASSERT_GT(page, 1);

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    const qsizetype base = (page - 1) * pageSize;
    ASSERT_EQ(quint8(bytes[base]), 0x0A) << "an index leaf page";
    const qsizetype cell = base + ((quint8(bytes[base + 8]) << 8) | quint8(bytes[base + 9]));
    qsizetype at = cell;
    readVarint(bytes, at);   // payload size
    const qsizetype record = at;
    const quint64 headerSize = readVarint(bytes, at);
    const quint64 type = readVarint(bytes, at);   // RecipeID's
    ASSERT_TRUE(type >= 1 && type <= 6) << "a whole number stored in its bytes";
    static const int widths[] = {0, 1, 2, 3, 4, 6, 8};
    const qsizetype last = record + qsizetype(headerSize) + widths[type] - 1;
    bytes[last] = char(bytes[last] ^ 0x01);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
    f.close();

    EXPECT_EQ(firstRowOf(file, "PRAGMA quick_check"), "ok");
    EXPECT_NE(firstRowOf(file, "PRAGMA integrity_check"), "ok");
}

} // namespace indexdamage
