// Recipe import of large export files: the whole import (checks, duplicate
// search, sub-recipes first, a savepoint per recipe, progress window) for
// files of 2,500 to 10,000 recipes, beside a bare parse-and-insert of the
// same rows. The time per recipe should stay the same as the file grows.

#include "data/globals.h"
#include "data/schema.h"
#include "data/vederid.h"
#include "exchange/ansitext.h"
#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "exchange/tagscanner.h"
#include "platform/backend.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdio>
#include <random>
#include <sqlite3.h>

namespace {

// Each size is a separate round on its own fresh data file.
constexpr int kSizes[] = {2500, 5000, 10000};
constexpr int kIngredients = 2000;
constexpr int kLinesPerRecipe = 10;
// Generated ingredient and recipe IDs both start here. The count check in main counts only
// RecipeID above 100000, so it sees just these recipes.
constexpr qint64 kFirstUser = 100001;

// Any failure prints SQLite's message and ends the program; this is used for BEGIN and COMMIT.
void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err);
        std::exit(1);
    }
}

// User ingredients and recipes as a cook's data file holds them; every
// 20th recipe uses the one before it as a sub-recipe.
void fillSource(const QString& file, int recipes)
{
    // All rows go in one transaction. The generator is seeded with 7 on every call, so a given
    // size always yields the same values.
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, "BEGIN");
    std::mt19937 rnd(7);
    // Draws a uniform real value from a (inclusive) to b (exclusive).
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rnd); };
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, "
                           "Sodium, Cup_1, Grouping, ToUpload) VALUES (?,?,?,100,?,?,?,?,?,0)", -1, &st, nullptr);
    for (int i = 0; i < kIngredients; ++i) {
        // The same text is bound as both the name and the plural name.
        const QByteArray name = QStringLiteral("Ingredient %1 & Co").arg(i).toUtf8();
        sqlite3_bind_int64(st, 1, kFirstUser + i);
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 4, uni(0, 400));
        sqlite3_bind_double(st, 5, uni(0, 30));
        sqlite3_bind_double(st, 6, uni(0, 900));
        sqlite3_bind_double(st, 7, uni(50, 250));
        // Grouping falls in the range 1 to 60.
        sqlite3_bind_int(st, 8, 1 + int(rnd() % 60));
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO Recipes (RecipeID, Title, Description, Directions, CategoryID, StorageID, "
                           "Servings, Keywords, Cost, Calories, TotalFat, Sodium, WhenUpdated, ToUpload) "
                           "VALUES (?,?,?,?,1,2,?,';Quick;',?,?,?,?,'202601011200',0)", -1, &st, nullptr);
    // Directions with '&', '<', '>' and CRLF line ends, repeated four times. The bytes are bound
    // with SQLITE_STATIC, which holds because this array outlives every step of the loop.
    const QByteArray directions = QStringLiteral("Chop, stir & simmer for 20 minutes.\r\nServe <hot>.\r\n").repeated(4).toUtf8();
    for (int r = 0; r < recipes; ++r) {
        const QByteArray title = QStringLiteral("Recipe %1").arg(r).toUtf8();
        sqlite3_bind_int64(st, 1, kFirstUser + r);
        sqlite3_bind_text(st, 2, title.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, "A family favourite", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, directions.constData(), -1, SQLITE_STATIC);
        // Category IDs cycle through 1 to 8.
        sqlite3_bind_int(st, 5, 1 + r % 8);
        sqlite3_bind_double(st, 6, uni(2, 40));
        sqlite3_bind_double(st, 7, uni(100, 900));
        sqlite3_bind_double(st, 8, uni(0, 40));
        sqlite3_bind_double(st, 9, uni(0, 2000));
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, "
                           "UnitID, Preparation, OrderID) VALUES (?,?,?,?,'1 1/2',?,'chopped',?)", -1, &st, nullptr);
    for (int r = 0; r < recipes; ++r) {
        // Ten lines per recipe, with OrderID running 1 to 10.
        for (int l = 1; l <= kLinesPerRecipe; ++l) {
            // Only the last line of recipes 19, 39, 59 and so on is a sub-recipe line. For
            // example, r = 19 links to ID 100001 + 18 = 100019. That gives 125 such lines for
            // 2,500 recipes.
            const bool sub = l == kLinesPerRecipe && r % 20 == 19;
            sqlite3_bind_int64(st, 1, kFirstUser + r);
            // A sub-recipe line has IngredientID 0 and names the recipe in IngrRecipeID. An
            // ordinary line is the reverse.
            sqlite3_bind_int64(st, 2, sub ? 0 : kFirstUser + qint64(rnd() % kIngredients));
            sqlite3_bind_int64(st, 3, sub ? kFirstUser + r - 1 : 0);
            sqlite3_bind_double(st, 4, uni(0.25, 3));
            sqlite3_bind_int(st, 5, sub ? 57 : 1 + int(rnd() % 16));   // units on file: 1 to 16
            sqlite3_bind_int(st, 6, l);
            sqlite3_step(st);
            sqlite3_reset(st);
        }
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// Every phase of a round starts here. VederID is reset first, then the old file is replaced with a
// newly created one.
void freshDataFile(const QString& file)
{
    resetVederID();
    QFile::remove(file);
    createFreshDataFile(file);
}

// The same rows without checks, renumbering or savepoints: read, decode,
// walk the elements and insert each row with a prepared statement.
void bareParseAndInsert(const QString& path)
{
    QByteArray bytes;
    QString error;
    // The body is the value of the first tag in the decoded text. Everything below walks the
    // elements inside it.
    readAnsiFile(path, &bytes, &error);
    const QString text = decodeAnsi(bytes);
    const QStringView body = tagValueView(text, nextTagPos(text, 0));
    Connection& c = VederID().deVidur();
    Transaction tx(c);
    // Builds one INSERT from a row's elements. Extra columns come first. An element is skipped if
    // its name or value is empty, its name contains '<', or its name is in the skip list. Names
    // are double-quoted, and values are unescaped before binding.
    auto insert = [&](const QString& table, QStringView row, const QStringList& skip, const QVariantList& extra,
                      const QStringList& extraNames) {
        QStringList names = extraNames, marks;
        QVariantList values = extra;
        forEachElement(row, [&](QStringView n, QStringView v, qsizetype) {
            if (n.isEmpty() || v.isEmpty() || n.contains(u'<') || skip.contains(n.toString()))
                return;
            names << QLatin1Char('"') + n.toString() + QLatin1Char('"');
            values << unescapeText(v);
        });
        // One '?' placeholder per column, in the same order as the names.
        marks.fill(QStringLiteral("?"), names.size());
        c.execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)").arg(table, names.join(u','), marks.join(u',')),
                  values);
    };
    // Ingredient items count only inside IngrList, but a Recipe item is taken from any list. Its
    // RecipeIngredientList column is skipped, and each line in that list becomes a
    // RecipeIngredients row.
    forEachElement(body, [&](QStringView name, QStringView list, qsizetype) {
        forEachElement(list, [&](QStringView item, QStringView row, qsizetype) {
            if (name == QLatin1String("IngrList") && item == QLatin1String("Ingredient")) {
                insert(QStringLiteral("Ingredients"), row, {}, {}, {});
            } else if (item == QLatin1String("Recipe")) {
                insert(QStringLiteral("Recipes"), row, {QStringLiteral("RecipeIngredientList")}, {}, {});
                // The value of the row's first tag is used as the RecipeID of its lines.
                const QString id = getTagValue(row, 0);
                forEachElement(tagValueView(row, row.indexOf(QLatin1String("<RecipeIngredientList>"))),
                               [&](QStringView, QStringView line, qsizetype) {
                                   insert(QStringLiteral("RecipeIngredients"), line, {}, {id},
                                          {QStringLiteral("RecipeID")});
                               });
            }
        });
    });
    // One commit for the whole file, with no savepoint per row.
    tx.commit();
}

double msSince(const QElapsedTimer& t)
{
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    gsAppPath = dir.path();
    QDir::setCurrent(gsAppPath);
    const QString data = dir.filePath(QStringLiteral("VIDUR.mdb"));
    ScriptedBackend ui;

    std::printf("%-8s %10s %12s %12s %14s %12s %10s\n", "recipes", "file MB", "export ms", "import ms",
                "import us/rec", "bare ms", "import/bare");
    // Each size is filled and then exported in full, and the export is timed. It is then imported
    // into a fresh file, timed and checked, and finally bare-inserted into another fresh file,
    // also timed.
    for (int recipes : kSizes) {
        freshDataFile(data);
        fillSource(data, recipes);
        QList<qint64> ids;
        for (int r = 0; r < recipes; ++r)
            ids << kFirstUser + r;
        const QString exported = dir.filePath(QStringLiteral("recipes%1.zle").arg(recipes));
        // The queued path answers the export's save dialog. It is queued again below for the
        // import's file dialog.
        ui.fileAnswers.push_back(exported);
        QElapsedTimer t;
        t.start();
        doExportRecipes(ids);
        const double exportMs = msSince(t);

        freshDataFile(data);
        ui.messages.clear();
        ui.fileAnswers.push_back(exported);
        t.start();
        const bool imported = doImportRecipes();
        const double importMs = msSince(t);
        const qint64 rows = VederID().deVidur().scalar(QStringLiteral("SELECT COUNT(*) FROM Recipes WHERE RecipeID > 100000")).toLongLong();
        // The run fails if the import reports failure or stores a different number of generated
        // recipes.
        if (!imported || rows != recipes) {
            std::fprintf(stderr, "import of %d recipes stored %lld: %s\n", recipes, rows,
                         ui.messages.isEmpty() ? "" : ui.messages.last().prompt.toUtf8().constData());
            return 1;
        }

        freshDataFile(data);
        t.start();
        bareParseAndInsert(exported);
        const double bareMs = msSince(t);

        // File size is in units of 1e6 bytes. The per-recipe time is import ms × 1000 / recipes:
        // for example, 5,000 ms for 2,500 recipes gives 2,000 µs.
        std::printf("%-8d %10.1f %12.0f %12.0f %14.1f %12.0f %10.2f\n", recipes, QFileInfo(exported).size() / 1e6,
                    exportMs, importMs, importMs * 1000 / recipes, bareMs, importMs / bareMs);
        std::fflush(stdout);
    }
    resetVederID();
    return 0;
}
