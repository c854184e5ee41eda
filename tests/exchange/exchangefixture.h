/*
 * Extends ProgramFolderTest with a temporary folder for export files and with helpers that insert
 * Ingredients, Recipes and RecipeIngredients rows, filling fixed values beside the ones a test
 * chooses. SetUp creates the folder after the base setup, and TearDown removes it before the base
 * teardown, so each test starts with an empty folder. freshDataFile swaps the data file for a new
 * one. exportFile together with digestForFileLength builds a file whose header digest matches its
 * length.
 */
#pragma once
// A program folder with user and standard recipes and ingredients, and
// helpers for export files.

#include "testenv.h"

#include "data/globals.h"
#include "data/schema.h"
#include "exchange/cmd5.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class ExchangeTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        files = std::make_unique<QTemporaryDir>();
    }
    void TearDown() override
    {
        files.reset();
        ProgramFolderTest::TearDown();
    }

    void addIngredient(qint64 id, const QString& name, QVariant grouping = 23)
    {
        // ToUpload -1 is written by an export as True.
        exec(QStringLiteral("INSERT INTO Ingredients (IngredientID, Name, UnitQuantity, Calories, Grouping, ToUpload) "
                            "VALUES (?,?,100,250.5,?,-1)"),
             {id, name, grouping});
    }
    void addRecipe(qint64 id, const QString& title, const QString& directions = QString())
    {
        // A null directions text is bound as an empty QVariant, so the column is NULL rather than
        // an empty string.
        exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, Directions, CategoryID, StorageID, Servings, Cost, "
                            "Calories, ToUpload) VALUES (?,?,?,1,2,4,12.75,310.25,0)"),
             {id, title, directions.isNull() ? QVariant() : QVariant(directions)});
    }
    void addLine(qint64 recipe, qint64 ingredient, int order, qint64 subRecipe = 0)
    {
        // A sub-recipe line gets IngredientID 0 and UnitID 57, and a plain line gets IngrRecipeID
        // 0 and UnitID 1. For example, addLine(100005, 0, 3, 100008) stores RecipeID 100005,
        // IngredientID 0, IngrRecipeID 100008, UnitID 57 and OrderID 3.
        exec(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, "
                            "UnitID, Preparation, OrderID) VALUES (?,?,?,1.5,'1 1/2',?,'chopped',?)"),
             {recipe, subRecipe ? 0 : ingredient, subRecipe, subRecipe ? 57 : 1, order});
    }
    // Replaces the data file by a fresh one, as on another installation.
    void freshDataFile()
    {
        resetVederID();
        QFile::remove(path(QStringLiteral("VIDUR.mdb")));
        createFreshDataFile(path(QStringLiteral("VIDUR.mdb")));
    }
    QString file(const QString& name) const { return files->path() + QLatin1Char('/') + name; }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        // A missing or unreadable file reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        // A failed ASSERT here returns from this helper only, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The digest every installation writes: two fixed texts and the file's
    // length less 2.
    static QString digestForFileLength(qint64 length)
    {
        // For example, a file of 100 bytes hashes "ZestrelExportRecipes98".
        return CMD5().MD5(QStringLiteral("ZestrelExport") + QStringLiteral("Recipes") + QString::number(length - 2));
    }
    // An export file around `body`, with a correct digest.
    static QByteArray exportFile(const QByteArray& body)
    {
        // The wrapper adds 80 bytes: 12 for the opening tag, 32 digest characters, 15 for the
        // closing tag and CR LF, 8 for "<export>" and 13 for the tail.
        const qint64 length = body.size() + 80;
        return "<exportcode>" + digestForFileLength(length).toLatin1() + "</exportcode>\r\n<export>" + body
               + "</export>\r\n\r\n";
    }
    qint64 count(const QString& table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong(); }

    std::unique_ptr<QTemporaryDir> files;
};
