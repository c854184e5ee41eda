// The recipe list's Export and Import commands: the selected rows go to the
// export, the dialog gets its title back, and a finished import repeats the
// list's last search.

#include "listrows.h"
#include <QTreeView>
#include "../exchange/exchangefixture.h"

#include "app/frmMain.h"
#include "recipes/frmReciList.h"

#include <QAbstractButton>
#include <QAction>
#include <QTreeWidget>

namespace {

class RecipeListExchangeTest : public ExchangeTest {
protected:
    void TearDown() override
    {
        // The list outlives the main window unless it is closed with it.
        if (frmMain* mw = mainWindow())
            delete mw->fReciList.data();
        delete mainWindow();
        ExchangeTest::TearDown();
    }
};

TEST_F(RecipeListExchangeTest, ExportSelectedRowsThenImportRefreshesTheList)
{
    addRecipe(100001, QStringLiteral("Apple Tart"));
    addRecipe(100002, QStringLiteral("Bean Soup"));
    auto* mw = new frmMain;
    mw->mnuViewRecipes_Click();
    auto* list = qobject_cast<frmReciList*>(mw->fReciList.data());
    ASSERT_NE(list, nullptr);
    auto* lv = list->findChild<QTreeView*>(QStringLiteral("lvResults"));
    auto* mnuExport = list->findChild<QAction*>(QStringLiteral("mnuExport"));
    auto* mnuImport = list->findChild<QAction*>(QStringLiteral("mnuImport"));
    ASSERT_EQ(listCount(lv), 2);
    EXPECT_TRUE(mnuImport->isEnabled());
    EXPECT_FALSE(mnuExport->isEnabled());

    selectListRow(lv, 1);   // Bean Soup
    list->checkItemsSelected();
    EXPECT_TRUE(mnuExport->isEnabled());
    ui->fileAnswers.push_back(file(QStringLiteral("soup.zle")));
    mnuExport->trigger();
    EXPECT_TRUE(read(file(QStringLiteral("soup.zle"))).contains("<Title>Bean Soup</Title>"));
    EXPECT_FALSE(read(file(QStringLiteral("soup.zle"))).contains("Apple Tart"));

    ui->modalHandlers.insert(QStringLiteral("frmImportDuplicates"),
                             [](QWidget* w) { w->findChild<QAbstractButton*>(QStringLiteral("cmdImport"))->click(); });
    ui->fileAnswers.push_back(file(QStringLiteral("soup.zle")));
    mnuImport->trigger();
    EXPECT_EQ(ui->fileTitles, (QStringList{QStringLiteral("Save Export As..."), QStringLiteral("Open File...")}));
    EXPECT_EQ(list->cdExportSave.dialogTitle, QStringLiteral("Save Export As..."));
    EXPECT_EQ(listCount(lv), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Recipes WHERE Title = 'Bean Soup'")).toInt(), 2);

    // A cancelled import leaves the list alone and the title restored.
    ui->fileAnswers.push_back(QString());
    mnuImport->trigger();
    EXPECT_EQ(list->cdExportSave.dialogTitle, QStringLiteral("Save Export As..."));
    EXPECT_EQ(listCount(lv), 3);
}

} // namespace
