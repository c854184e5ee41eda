// An import into a data file that fills up: at whatever point the file is
// full, the import stops, nothing of the file stays, and the message says so.

#include "exchangefixture.h"

#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "platform/msgbox.h"

#include <sqlite3.h>

namespace {

class ImportFullTest : public ExchangeTest {
protected:
    qint64 pragma(const char* name) { return scalar(QStringLiteral("PRAGMA ") + QLatin1String(name)).toLongLong(); }
    QStringList contents()
    {
        QStringList out;
        for (const char* table : {"Recipes", "Ingredients", "RecipeIngredients"})
            out << QString::number(count(QLatin1String(table)));
        out << scalar(QStringLiteral("SELECT group_concat(Title, '|') FROM (SELECT Title FROM Recipes ORDER BY RecipeID)"))
                   .toString();
        return out;
    }
};

TEST_F(ImportFullTest, AFullDataFileStopsTheImportAndKeepsNothingOfTheFile)
{
    // Recipes long enough to take pages of their own, with lines and a user
    // ingredient, so the file fills while ingredients, recipes or lines go in.
    const QString directions = QStringLiteral("Stir gently and taste. ").repeated(120);
    addIngredient(5, QStringLiteral("Flour"));
    addIngredient(100001, QStringLiteral("Smoked Paprika"));
    QList<qint64> ids;
    for (int i = 0; i < 12; ++i) {
        const qint64 id = 100001 + i;
        addRecipe(id, QStringLiteral("Stew %1").arg(i), directions);
        addLine(id, 100001, 1);
        addLine(id, 5, 2);
        if (i > 0)
            addLine(id, 0, 3, id - 1);
        ids << id;
    }
    ui->fileAnswers.push_back(file(QStringLiteral("stews.zle")));
    doExportRecipes(ids);

    freshDataFile();
    addIngredient(5, QStringLiteral("Flour"));
    const QStringList before = contents();
    const qint64 startPages = pragma("page_count");
    bool imported = false;
    int stops = 0;
    for (qint64 limit = startPages; !imported && limit < startPages + 400; ++limit) {
        SCOPED_TRACE(limit);
        exec(QStringLiteral("PRAGMA max_page_count = %1").arg(limit));
        ui->messages.clear();
        ui->fileAnswers.push_back(file(QStringLiteral("stews.zle")));
        imported = doImportRecipes();
        QStringList said;
        for (const ShownMessage& m : ui->messages)
            said << m.prompt;
        ASSERT_EQ(ui->messages.size(), 2) << said.join("\n---\n").toStdString();   // the question, then the outcome
        EXPECT_NE(sqlite3_get_autocommit(VederID().deVidur().handle()), 0);
        EXPECT_EQ(scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        if (imported) {
            EXPECT_EQ(ui->messages[1].title, QStringLiteral("Import Successful"));
            EXPECT_EQ(count(QStringLiteral("Recipes")), before[0].toLongLong() + 12);
        } else {
            ++stops;
            EXPECT_EQ(ui->messages[1].prompt,
                      QStringLiteral("The import stopped: the data file could not be written. Nothing of this file "
                                     "was imported.\r\n\r\nThe disk is full: free some space and try again."));
            EXPECT_EQ(contents(), before);
        }
    }
    EXPECT_TRUE(imported);
    EXPECT_GT(stops, 10);
}

} // namespace
