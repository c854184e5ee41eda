// The recipe list: searches, rows, copy, delete and the picker.

#include <QTreeView>
#include <QTreeWidget>
#include <QLabel>
#include "recipefixture.h"

#include <QDate>
#include <QLocale>
#include "recipes/frmReciList.h"
#include "recipes/recipehooks.h"
#include "sharedui/windowdirectory.h"

#include "platform/modal.h"
#include "platform/msgbox.h"
#include "reports/frmReports.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QBrush>
#include <QFont>
#include <QIcon>

namespace {

// Fixture of four recipes: two with ids below 100000 (the soup and the pie) and two at or above
// it. They cover several types, storage places, costs and keywords. Their titles hold a quote, an
// apostrophe and a percent sign for the search and escaping checks.
class ReciListTest : public RecipeTest {
protected:
    void SetUp() override
    {
        RecipeTest::SetUp();
        addRecipe({50, QStringLiteral("Chicken Soup"), 3, 1, 12.5, QStringLiteral(";Chicken Soup;Low Fat;")});
        addRecipe({60, QStringLiteral("Mom's \"Best\" Pie"), 5, 3, 4, QStringLiteral(";Apple Pie;")});
        addRecipe({100001, QStringLiteral("Carrot Salad"), 4, 2, 3, QStringLiteral(";Chicken;Low Fat;"), QStringLiteral("Book")});
        addRecipe({100002, QStringLiteral("50% Cake"), 5, 1, 1234.5, QString()});
    }
    void TearDown() override
    {
        // Deletes every list the test opened. A list that was already deleted on close leaves a
        // null QPointer, and deleting a null pointer does nothing.
        for (QPointer<frmReciList>& w : windows)
            delete w.data();
        // A copy opens in the editor, which the next test must not find open.
        if (QWidget* editor = windowDirectory().fReci) {
            editor->setAttribute(Qt::WA_DeleteOnClose, false);
            delete editor;
        }
        RecipeTest::TearDown();
    }
    // A list in select mode is not shown here, because those tests show it modally through
    // showModal. Every list opened is kept for TearDown.
    frmReciList* openList(bool selectMode = false)
    {
        auto* w = new frmReciList;
        windows << w;
        w->bSelectMode = selectMode;
        if (!selectMode)
            w->show();
        return w;
    }
    static QTreeView* list(QWidget* w) { return w->findChild<QTreeView*>(QStringLiteral("lvResults")); }
    // Replaces the selection with the rows of the given titles. ASSERT_GE returns only from
    // select, so a missing title fails the test while the caller carries on.
    static void select(QWidget* w, const QStringList& titles)
    {
        QTreeView* lv = list(w);
        lv->clearSelection();
        for (const QString& t : titles) {
            const int row = listRowOf(lv, t);
            ASSERT_GE(row, 0) << t.toStdString();
            selectListRow(lv, row);
        }
    }
    QList<QPointer<frmReciList>> windows;
};

TEST_F(ReciListTest, OpeningListsEveryRecipeWithTypeCostIconAndFormat)
{
    frmReciList* w = openList();
    QTreeView* lv = list(w);
    // Rows open sorted by title. The second column holds a short type name, and the third holds
    // the cost as currency with a thousands separator.
    EXPECT_EQ(rowTexts(lv), (QStringList{QStringLiteral("50% Cake"), QStringLiteral("Carrot Salad"),
                                         QStringLiteral("Chicken Soup"), QStringLiteral("Mom's \"Best\" Pie")}));
    EXPECT_EQ(rowTexts(lv, 1), (QStringList{QStringLiteral("Dsrt"), QStringLiteral("Sald"), QStringLiteral("Soup"),
                                            QStringLiteral("Dsrt")}));
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{QStringLiteral("$1,234.50"), QStringLiteral("$3.00"),
                                            QStringLiteral("$12.50"), QStringLiteral("$4.00")}));
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), QStringLiteral("Recipes:4"));
    EXPECT_TRUE(child<QAction>(w, "mnuSelectAll")->isEnabled());

    // The UserRole of a title cell is the recipe id followed by R, for example 100002R for the
    // cake. The cake, a user recipe, is navy and not bold; the soup, a standard recipe, is bold.
    const QModelIndex cake = listCell(lv, 0), soup = listCell(lv, 2);
    EXPECT_EQ(cake.data(Qt::UserRole).toString(), QStringLiteral("100002R"));
    EXPECT_EQ(cake.data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128));
    EXPECT_FALSE(cake.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(soup.data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(cake.data(Qt::DecorationRole).value<QIcon>().isNull());                 // freezer
    EXPECT_TRUE(listCell(lv, 1).data(Qt::DecorationRole).value<QIcon>().isNull());   // refrigerator
    // The cost column is right-aligned.
    EXPECT_EQ(listCell(lv, 0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_TRUE(selectedListRows(lv).isEmpty());
    // Nothing selected: the record commands are off.
    EXPECT_FALSE(child<QWidget>(w, "cmdDelete")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "mnuRecCopy")->isEnabled());

    // Header clicks: Cost ascending by its value, then the same header flips it.
    lv->header()->sectionClicked(2);
    EXPECT_EQ(rowTexts(lv, 2), (QStringList{QStringLiteral("$3.00"), QStringLiteral("$4.00"),
                                            QStringLiteral("$12.50"), QStringLiteral("$1,234.50")}));
    lv->header()->sectionClicked(2);
    EXPECT_EQ(rowTexts(lv, 2).first(), QStringLiteral("$1,234.50"));
}

TEST_F(ReciListTest, LargeListShowsEveryRowWithTheExactCount)
{
    // Adds 600 recipes, ids 200001 to 200600, with costs 1 to 600. Titles run against the ids: i=1
    // gets Stew 600 and i=600 gets Stew 001.
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600) "
                        "INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
                        "SELECT 200000 + i, printf('Stew %03d', 601 - i), 1, 2, 2, i FROM n"));
    frmReciList* w = openList();
    w->resize(600, 400);
    QTreeView* lv = list(w);
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), QStringLiteral("Recipes:604"));
    ASSERT_EQ(listCount(lv), 604);
    // The four fixture titles sort ahead of every Stew, so the stews begin at row 4.
    EXPECT_EQ(rowTexts(lv).mid(4, 2), (QStringList{QStringLiteral("Stew 001"), QStringLiteral("Stew 002")}));
    EXPECT_EQ(listText(lv, 603), QStringLiteral("Stew 600"));

    // A sort by cost keeps the selection; Select All takes every row.
    select(w, {QStringLiteral("Stew 002")});
    lv->header()->sectionClicked(2);
    // The cheapest rows come first after the cost sort, with stews and fixture recipes mixed by
    // value.
    EXPECT_EQ(rowTexts(lv, 2).mid(0, 3),
              (QStringList{QStringLiteral("$1.00"), QStringLiteral("$2.00"), QStringLiteral("$3.00")}));
    EXPECT_EQ(selectedTexts(lv), QStringList{QStringLiteral("Stew 002")});
    child<QAction>(w, "mnuSelectAll")->trigger();
    // Select All reaches all 604 rows, not just those laid out on screen.
    EXPECT_EQ(selectedListRows(lv).size(), 604);
}

// More rows than the list makes at once, with accented and mixed-case titles,
// many of them equal but for case.
class ReciListLargeTest : public ReciListTest {
protected:
    void SetUp() override
    {
        // Adds 450 recipes with ids 300000 to 300449. Because 7 and 450 share no factor, i*7 mod
        // 450 hits every id once. For example, i=1 gets id 300007 and title Éclair 1, and i=3 gets
        // id 300021 and plain Eclairs, since i%3 is 0.
        ReciListTest::SetUp();
        const QStringList words{QStringLiteral("éclair"),       QStringLiteral("Éclair"),  QStringLiteral("eclair"),
                                QStringLiteral("Eclairs"),      QStringLiteral("crème brûlée"),
                                QStringLiteral("Crème Brûlée"), QStringLiteral("creme"),   QStringLiteral("Zürich rolls"),
                                QStringLiteral("zucchini"),     QStringLiteral("Äpfel"),   QStringLiteral("ápple"),
                                QStringLiteral("apple"),        QStringLiteral("Straße"),  QStringLiteral("strasse"),
                                QStringLiteral("Ωmega"),        QStringLiteral("ωmega")};
        for (int i = 0; i < 450; ++i) {
            const QString title = words.at(i % words.size()) + (i % 3 ? QStringLiteral(" %1").arg(i % 5) : QString());
            // The type runs 1 to 6, storage 1 to 3 and cost 0 to 8, so many rows tie on each of
            // these columns.
            addRecipe({300000 + (i * 7) % 450, title, 1 + i % 6, 1 + i % 3, double(i % 9), QString()});
        }
    }
    // The rows as the list has always ordered them: a stable sort of the
    // records (in id order) by title, compared without regard to case.
    QList<qint64> expectedByTitle(bool ascending)
    {
        QList<std::pair<qint64, QString>> rows;
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                  QStringLiteral("SELECT RecipeID, Title FROM Recipes ORDER BY RecipeID"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows.append({rs.value(0).toLongLong(), rs.value(1).toString()});
        // A case-insensitive QString compare folds case only, so É matches é but not E. The stable
        // sort keeps equal titles in id order.
        auto less = [](const auto& a, const auto& b) { return a.second.compare(b.second, Qt::CaseInsensitive) < 0; };
        std::stable_sort(rows.begin(), rows.end(), less);
        // Descending is a second stable sort of the ascending result with the comparison flipped,
        // so equal titles still keep id order instead of reversing.
        if (!ascending)
            std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) { return less(b, a); });
        QList<qint64> ids;
        for (const auto& r : rows)
            ids << r.first;
        return ids;
    }
    // Drops the trailing R from each row's key to recover the recipe id, in the order the rows are
    // shown.
    static QList<qint64> listedIds(QTreeView* lv)
    {
        QList<qint64> ids;
        for (int i = 0; i < listCount(lv); ++i)
            ids << listCell(lv, i).data(Qt::UserRole).toString().chopped(1).toLongLong();
        return ids;
    }
};

TEST_F(ReciListLargeTest, TitlesSortWithoutRegardToCaseBothWaysAcrossPages)
{
    frmReciList* w = openList();
    w->resize(600, 400);
    QTreeView* lv = list(w);
    // 454 is the four fixture recipes plus the 450 added.
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), QStringLiteral("Recipes:454"));
    const QList<qint64> ascending = expectedByTitle(true);
    EXPECT_EQ(listedIds(lv), ascending);

    lv->header()->sectionClicked(0);   // the same header: descending
    EXPECT_EQ(lv->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    const QList<qint64> descending = expectedByTitle(false);
    EXPECT_EQ(listedIds(lv), descending);

    // A search finds the same rows in the same order as a filter of them.
    child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("ÉCLAIR"));
    click(w, "cmdSearch");
    // The expected rows are the descending order filtered by a case-insensitive match on éclair.
    // ÉCLAIR therefore finds both éclair and Éclair titles but no title spelled with a plain E,
    // and the search keeps the descending sort.
    QList<qint64> found;
    for (qint64 id : descending) {
        const QString title =
            VederID().deVidur().scalar(QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID=?"), {id}).toString();
        if (title.contains(QStringLiteral("éclair"), Qt::CaseInsensitive))
            found << id;
    }
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), QStringLiteral("Recipes:") + QString::number(found.size()));
    EXPECT_EQ(listedIds(lv), found);
}

TEST_F(ReciListLargeTest, SelectionSortSelectAllAndTheEditorsReturnReachRowsBeyondTheFirstPage)
{
    frmReciList* w = openList();
    w->resize(600, 400);
    QTreeView* lv = list(w);
    const QList<qint64> ascending = expectedByTitle(true);

    // The editor's return selects its recipe wherever it stands.
    const qint64 far = ascending.at(440);
    // The list is registered in the window directory only for this call, which is how
    // recipeEditorClosed reaches it here. It is cleared again right after.
    windowDirectory().fReciList = w;
    recipeEditorClosed(qint32(far));
    windowDirectory().fReciList = nullptr;
    ASSERT_TRUE(lv->currentIndex().isValid());
    EXPECT_EQ(lv->currentIndex().siblingAtColumn(0).data(Qt::UserRole).toString(), QString::number(far) + QLatin1Char('R'));
    EXPECT_EQ(selectedListRows(lv), QList<int>{440});
    // With a row current and selected, Edit turns on.
    EXPECT_TRUE(child<QWidget>(w, "cmdEdit")->isEnabled());

    // A header sort keeps that row selected and current, now near the top.
    lv->header()->sectionClicked(0);
    EXPECT_EQ(selectedListRows(lv), QList<int>{lv->currentIndex().row()});
    // The row moves to the position the id has in descending title order.
    EXPECT_EQ(lv->currentIndex().row(), expectedByTitle(false).indexOf(far));
    EXPECT_EQ(lv->currentIndex().siblingAtColumn(0).data(Qt::UserRole).toString(), QString::number(far) + QLatin1Char('R'));

    // Sorted by type, a row selected at the bottom stays selected.
    lv->header()->sectionClicked(1);
    selectListRow(lv, 453, true);
    const QString lastKey = listCell(lv, 453).data(Qt::UserRole).toString();
    // A second click on the type header reverses the sort and moves that last row; the selection
    // follows its key, not its position.
    lv->header()->sectionClicked(1);
    ASSERT_EQ(selectedListRows(lv).size(), 1);
    EXPECT_EQ(listCell(lv, selectedListRows(lv).first()).data(Qt::UserRole).toString(), lastKey);

    // Select All takes every row; so do the list's own keys.
    child<QAction>(w, "mnuSelectAll")->trigger();
    EXPECT_EQ(selectedListRows(lv).size(), 454);
    // Reset clears the selection before Ctrl+A is tried on the focused view.
    click(w, "cmdReset");
    EXPECT_TRUE(selectedListRows(lv).isEmpty());
    lv->setFocus();
    QTest::keyClick(lv, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedListRows(lv).size(), 454);
}

// ticked names the search-in boxes to tick; the other boxes of the four are unticked. storage and
// type are combo item texts, and categories is the keyword box text.
struct SearchCase {
    const char* name;
    const char* text;
    std::vector<const char*> ticked;   // of cbTitle, cbDescription, cbSource, cbDirections
    const char* storage;
    const char* type;
    const char* categories;
    std::vector<const char*> titles;   // expected, in name order
};

void PrintTo(const SearchCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReciListSearch : public ReciListTest, public testing::WithParamInterface<SearchCase> {};

TEST_P(ReciListSearch, FindsTheRecipes)
{
    const SearchCase& c = GetParam();
    frmReciList* w = openList();
    child<QLineEdit>(w, "txtTitle")->setText(QString::fromUtf8(c.text));
    // Each of the four boxes is set explicitly, on or off, so no default of the form leaks into a
    // case.
    for (const char* box : {"cbTitle", "cbDescription", "cbSource", "cbDirections"}) {
        const bool on = std::find_if(c.ticked.begin(), c.ticked.end(),
                                     [&](const char* t) { return qstrcmp(t, box) == 0; }) != c.ticked.end();
        child<QAbstractButton>(w, box)->setChecked(on);
    }
    auto* storage = child<QComboBox>(w, "comboStorage");
    storage->setCurrentIndex(storage->findText(QString::fromUtf8(c.storage)));
    auto* type = child<QComboBox>(w, "comboType");
    type->setCurrentIndex(type->findText(QString::fromUtf8(c.type)));
    child<QLineEdit>(w, "txtCategories")->setText(QString::fromUtf8(c.categories));
    click(w, "cmdSearch");
    QStringList expected;
    for (const char* t : c.titles)
        expected << QString::fromUtf8(t);
    EXPECT_EQ(rowTexts(list(w)), expected);
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), QStringLiteral("Recipes:") + QString::number(expected.size()));
}

// PercentIsAWildcard shows that a % typed in the text is passed on as a SQL wildcard, so c%p
// matches Chicken Soup. NoBoxTickedIgnoresText shows that with no box ticked, zzz is ignored and
// only the Freezer filter applies. FreezerPlusFreshServe takes storage 1 and 3, as the advanced
// search does.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReciListSearch,
    testing::Values(
        SearchCase{"TitleText", "soup", {"cbTitle"}, "All", "All", "", {"Chicken Soup"}},
        SearchCase{"DoubleQuoteInText", "\"Best\"", {"cbTitle"}, "All", "All", "", {"Mom's \"Best\" Pie"}},
        SearchCase{"ApostropheInText", "Mom's", {"cbTitle"}, "All", "All", "", {"Mom's \"Best\" Pie"}},
        SearchCase{"PercentIsAWildcard", "c%p", {"cbTitle"}, "All", "All", "", {"Chicken Soup"}},
        SearchCase{"TitleOrSource", "book", {"cbTitle", "cbSource"}, "All", "All", "", {"Carrot Salad"}},
        SearchCase{"NoBoxTickedIgnoresText", "zzz", {}, "Freezer", "All", "", {"50% Cake", "Chicken Soup"}},
        SearchCase{"FreezerPlusFreshServe", "", {"cbTitle"}, "Freezer + Fresh Serve", "All", "",
                   {"50% Cake", "Chicken Soup", "Mom's \"Best\" Pie"}},
        SearchCase{"Type", "", {"cbTitle"}, "All", "Dessert", "", {"50% Cake", "Mom's \"Best\" Pie"}},
        // Whole keywords: "Chicken" is not "Chicken Soup", "Pie" is not "Apple Pie".
        SearchCase{"WholeKeyword", "", {"cbTitle"}, "All", "All", "Chicken", {"Carrot Salad"}},
        SearchCase{"TrailingSeparator", "", {"cbTitle"}, "All", "All", "Chicken, ", {"Carrot Salad"}},
        SearchCase{"PartOfAKeyword", "", {"cbTitle"}, "All", "All", "Pie", {}},
        SearchCase{"TwoKeywordsBothNeeded", "", {"cbTitle"}, "All", "All", "Low Fat, Chicken Soup", {"Chicken Soup"}}),
    [](const testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

TEST_F(ReciListTest, EmptySearchRepeatsTheLastOneAndResetListsAll)
{
    frmReciList* w = openList();
    child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("soup"));
    click(w, "cmdSearch");
    ASSERT_EQ(listCount(list(w)), 1);
    // With the box cleared, Search repeats the soup search instead of listing everything.
    child<QLineEdit>(w, "txtTitle")->clear();
    click(w, "cmdSearch");
    EXPECT_EQ(listCount(list(w)), 1);
    trigger(w, "mnuResetSearch");
    EXPECT_EQ(listCount(list(w)), 4);
    // After Reset, the stored WHERE text is a single blank.
    EXPECT_EQ(w->psRecipeWC, QStringLiteral(" "));

    // Nothing found: Select All goes off.
    child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("nothing like this"));
    click(w, "cmdSearch");
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), QStringLiteral("Recipes:0"));
    EXPECT_FALSE(child<QAction>(w, "mnuSelectAll")->isEnabled());
}

TEST_F(ReciListTest, AFailingSearchIsReportedAndKeepsTheLastGoodTexts)
{
    frmReciList* w = openList();
    // A WHERE text naming no real column makes the search fail and be reported once. The stored
    // text keeps the single blank it had from opening, and an empty WHERE then lists all four
    // again.
    EXPECT_FALSE(w->performRecipeSearch(QStringLiteral("WHERE NoSuchColumn = 1"), QString()));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages.first().prompt.startsWith(QStringLiteral("The recipe search could not be run.")));
    EXPECT_EQ(w->psRecipeWC, QStringLiteral(" "));
    EXPECT_TRUE(w->performRecipeSearch(QString(), QString()));
    EXPECT_EQ(listCount(list(w)), 4);
}

TEST_F(ReciListTest, AdvancedSearchByIngredientListsEachRecipeOnceAndStaysTheLastSearch)
{
    addIngredient(7, QStringLiteral("Carrot"));
    addIngredient(8, QStringLiteral("Baby carrots"));
    // Carrot Salad has two lines that match carrot and the cake has one, yet the list shows each
    // recipe only once.
    addLine(100001, 7, 1);
    addLine(100001, 8, 2);
    addLine(100002, 8, 1);
    frmReciList* w = openList();
    ui->modalHandlers.insert(QStringLiteral("frmAdvSearchRecipe"), [](QWidget* d) {
        child<QLineEdit>(d, "txtIngredient")->setText(QStringLiteral("carrot"));
        click(d, "cmdOK");
    });
    click(w, "cmdAdvancedSearch");
    EXPECT_EQ(rowTexts(list(w)), (QStringList{QStringLiteral("50% Cake"), QStringLiteral("Carrot Salad")}));
    // psRecipeTC holds the joined FROM text, so later refreshes repeat the same join.
    EXPECT_TRUE(w->psRecipeTC.contains(QLatin1String("INNER JOIN Ingredients")));

    // The refresh after a delete repeats the joined search.
    select(w, {QStringLiteral("50% Cake")});
    // The queued answer Yes goes to the delete confirmation.
    ui->msgAnswers.push_back(vbYes);
    click(w, "cmdDelete");
    EXPECT_EQ(rowTexts(list(w)), (QStringList{QStringLiteral("Carrot Salad")}));

    // Cancel searches nothing.
    ui->modalHandlers.insert(QStringLiteral("frmAdvSearchRecipe"), [](QWidget* d) { click(d, "cmdCancel"); });
    click(w, "cmdAdvancedSearch");
    EXPECT_EQ(listCount(list(w)), 1);
}

TEST_F(ReciListTest, KeywordChooserFillsTheCategoriesBox)
{
    frmReciList* w = openList();
    child<QLineEdit>(w, "txtCategories")->setText(QStringLiteral("Holiday"));
    ui->modalHandlers.insert(QStringLiteral("frmChooseCat"), [](QWidget* d) {
        auto* lv = child<QTreeWidget>(d, "lvCategories");
        lv->findItems(QStringLiteral("Low Fat"), Qt::MatchExactly).first()->setCheckState(0, Qt::Checked);
        click(d, "cmdOK");
    });
    click(w, "cmdCategories");
    // The box takes the chooser's result, the newly ticked Low Fat with the pre-ticked Holiday,
    // and no search runs.
    EXPECT_EQ(child<QLineEdit>(w, "txtCategories")->text(), QStringLiteral("Low Fat, Holiday"));
    EXPECT_EQ(listCount(list(w)), 4);   // no search ran
}

TEST_F(ReciListTest, CopyAddsTheRecipeWithItsLinesUnderTheNextUserId)
{
    addIngredient(7, QStringLiteral("Carrot"));
    // Lines are added with OrderID 2 before 1. The copy's lines, read in ID order, carry OrderIDs
    // 1, 2 and 3, so the copy writes them in OrderID order and keeps the sub-recipe line.
    addLine(50, 7, 2);
    addLine(50, 7, 1);
    addLine(50, 0, 3, 100001);   // a sub-recipe line
    frmReciList* w = openList();
    select(w, {QStringLiteral("Chicken Soup")});
    click(w, "cmdDuplicate");

    // 100003 is one above 100002, the highest id in the fixture.
    EXPECT_EQ(scalar(QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID=100003")).toString(),
              QStringLiteral("Copy of Chicken Soup"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Keywords || '|' || Cost || '|' || CategoryID || '|' || StorageID "
                                    "FROM Recipes WHERE RecipeID=100003")).toString(),
              QStringLiteral(";Chicken Soup;Low Fat;|12.5|3|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT group_concat(OrderID || ':' || IngredientID || ':' || IngrRecipeID, ' ') "
                                    "FROM (SELECT * FROM RecipeIngredients WHERE RecipeID=100003 ORDER BY ID)")).toString(),
              QStringLiteral("1:7:0 2:7:0 3:0:100001"));
    // The copy opens in the recipe editor; the list steps aside meanwhile.
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ReciListTest, CopyIdFollowsTheHighestRecipeId)
{
    // Each pair gives the highest id left and the id the copy must get. Here every case ends at
    // 100001, whether the highest was 500, 99999 or 100000.
    const std::pair<qint64, qint64> cases[] = {{99999, 100001}, {100000, 100001}, {500, 100001}};
    for (const auto& [highest, expected] : cases) {
        exec(QStringLiteral("DELETE FROM Recipes WHERE RecipeID >= 100000"));
        exec(QStringLiteral("DELETE FROM Recipes WHERE RecipeID > 60"));
        addRecipe({highest, QStringLiteral("Top")});
        frmReciList* w = openList();
        select(w, {QStringLiteral("Top")});
        click(w, "cmdDuplicate");
        EXPECT_EQ(scalar(QStringLiteral("SELECT max(RecipeID) FROM Recipes")).toLongLong(), expected);
        // The next copy is made with the editor closed.
        QWidget* editor = windowDirectory().fReci;
        ASSERT_TRUE(editor);
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        delete editor;
        // The list is only closed here; TearDown deletes it.
        w->close();
    }
}

TEST_F(ReciListTest, CopyOfTwoRowsIsRefused)
{
    frmReciList* w = openList();
    select(w, {QStringLiteral("Chicken Soup"), QStringLiteral("Carrot Salad")});
    click(w, "cmdDuplicate");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().prompt, QStringLiteral("You may only copy a single recipe at a time."));
    EXPECT_EQ(ui->messages.first().title, QStringLiteral("Zestrel"));
    // Nothing was copied: the count is still the fixture's four.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes")).toInt(), 4);
}

TEST_F(ReciListTest, DeleteRemovesTheRecipesWithTheirLinesAndFavourites)
{
    addIngredient(7, QStringLiteral("Carrot"));
    addLine(100001, 7, 1);
    addLine(100002, 7, 1);
    exec(QStringLiteral("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (1, 100001)"));
    frmReciList* w = openList();
    select(w, {QStringLiteral("Carrot Salad"), QStringLiteral("50% Cake")});

    // No leaves all four recipes. The following Yes deletes both selected recipes with their lines
    // and their favourite.
    ui->msgAnswers.push_back(vbNo);
    click(w, "cmdDelete");
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes")).toInt(), 4);

    ui->msgAnswers.push_back(vbYes);
    click(w, "cmdDelete");
    // The messages list records both confirmations, the one answered No and the one answered Yes.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages.last().prompt,
              QStringLiteral("Are you sure you want to permanently delete the selected recipe(s)?"));
    EXPECT_EQ(ui->messages.last().flags, vbYesNo | vbQuestion);
    EXPECT_EQ(ui->messages.last().title, QStringLiteral("Delete Recipe"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RecipeIngredients")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM FavoriteRecipes")).toInt(), 0);
    EXPECT_EQ(rowTexts(list(w)), (QStringList{QStringLiteral("Chicken Soup"), QStringLiteral("Mom's \"Best\" Pie")}));
}

TEST_F(ReciListTest, DeleteIsRefusedForStandardAndUsedRecipes)
{
    // The cake (100002) goes on menu 12 and Carrot Salad (100001) into the pie as a sub-recipe, so
    // each one is blocked for a different reason.
    exec(QStringLiteral("INSERT INTO Customers (CustomerID, FirstName, LastName) VALUES (3, 'Ann', 'Lee')"));
    exec(QStringLiteral("INSERT INTO Menus (MenuID, CustomerID, Date) VALUES (12, 3, '2024-05-01 00:00:00')"));
    exec(QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) "
                        "VALUES (12, 100002, 1, 1, 2, 0)"));
    addLine(60, 0, 1, 100001);   // Carrot Salad is used in the pie
    struct Case {
        QStringList rows;
        QString messageStart;
    } cases[] = {
        {{QStringLiteral("Chicken Soup"), QStringLiteral("Carrot Salad")}, QStringLiteral("Standard recipes cannot be deleted.\r\n")},
        {{QStringLiteral("Carrot Salad")}, QStringLiteral("One or more of the selected recipes cannot be deleted because "
                                                          "they are used as ingredients in the following recipes:")},
        {{QStringLiteral("50% Cake")}, QStringLiteral("One or more of the selected recipes cannot be deleted because "
                                                      "they are used in the following menus:")},
    };
    // The standard-recipe refusal is a message; the other two list the
    // blocking rows in the delete-blocking window.
    QString shownLabel;
    QStringList shownRows;
    // Records the caption and the blocking rows of the delete-blocking window each time it opens.
    ui->modalHandlers.insert(QStringLiteral("frmIngredientRecipeDelete"), [&](QWidget* d) {
        shownLabel = d->findChild<QLabel*>(QStringLiteral("lblCaption"))->text();
        shownRows.clear();
        auto* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvResults"));
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            shownRows << lv->topLevelItem(i)->text(0);
    });
    frmReciList* w = openList();
    for (const Case& c : cases) {
        ui->messages.clear();
        shownLabel.clear();
        select(w, c.rows);
        click(w, "cmdDelete");
        QString said = ui->messages.isEmpty() ? shownLabel : ui->messages.first().prompt;
        EXPECT_TRUE(said.startsWith(c.messageStart)) << said.toStdString();
        // No case deletes anything.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes")).toInt(), 4);
    }
    // The menu's date is the user's short date, without the time.
    EXPECT_EQ(shownRows, QStringList{QStringLiteral("12 - %1  Ann Lee")
                                         .arg(QLocale().toString(QDate(2024, 5, 1), QLocale::ShortFormat))});
    // The default locale is switched to German for one delete so the menu date shows as 01.05.24.
    // It is restored before the rows are compared.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    select(w, {QStringLiteral("50% Cake")});
    click(w, "cmdDelete");
    QLocale::setDefault(before);
    EXPECT_EQ(shownRows, QStringList{QStringLiteral("12 - 01.05.24  Ann Lee")});
}

TEST_F(ReciListTest, DeleteIsBlockedOnlyByUsersOutsideTheSelection)
{
    // Sunday Lunch uses the ragù, which uses the carrot salad.
    addRecipe({100003, QStringLiteral("Rigatoni al Ragù")});
    addRecipe({100004, QStringLiteral("Sunday Lunch")});
    addIngredient(7, QStringLiteral("Carrot"));
    addLine(100001, 7, 1);
    // Sunday Lunch uses the ragù and the ragù uses the salad, giving a chain of three.
    addLine(100003, 0, 1, 100001);
    addLine(100004, 0, 1, 100003);
    QStringList shownRows;
    ui->modalHandlers.insert(QStringLiteral("frmIngredientRecipeDelete"), [&](QWidget* d) {
        auto* lv = d->findChild<QTreeWidget*>(QStringLiteral("lvResults"));
        shownRows = rowTexts(lv);
    });
    frmReciList* w = openList();
    // With the salad and the ragù selected, only Sunday Lunch blocks; the ragù's own use of the
    // salad does not count. No confirmation is asked.
    select(w, {QStringLiteral("Carrot Salad"), QStringLiteral("Rigatoni al Ragù")});
    click(w, "cmdDelete");
    EXPECT_EQ(shownRows, QStringList{QStringLiteral("Sunday Lunch")});
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes")).toInt(), 6);

    shownRows.clear();
    ui->msgAnswers.push_back(vbYes);
    // With all three selected, nothing outside the selection uses them. Only the confirmation is
    // asked, and all three go, leaving 100002 as the sole id above 100000.
    select(w, {QStringLiteral("Carrot Salad"), QStringLiteral("Rigatoni al Ragù"), QStringLiteral("Sunday Lunch")});
    click(w, "cmdDelete");
    EXPECT_TRUE(shownRows.isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages.first().title, QStringLiteral("Delete Recipe"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Recipes WHERE RecipeID > 100000")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RecipeIngredients")).toInt(), 0);
}

TEST_F(ReciListTest, FailedDeleteLeavesEverythingAndSaysWhichStatementFailed)
{
    // A line on the salad lets the test check that the lines are still there after the failure.
    addLine(100001, 7, 1);
    // The trigger makes every delete from Recipes fail.
    exec(QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON Recipes BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    frmReciList* w = openList();
    select(w, {QStringLiteral("Carrot Salad")});
    ui->msgAnswers.push_back(vbYes);
    click(w, "cmdDelete");
    // Two messages are recorded: the confirmation, then the error naming the failed statement.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages.last().prompt.startsWith(QStringLiteral("Delete from Recipes was unsuccessful.\rError ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM RecipeIngredients")).toInt(), 1);
    EXPECT_EQ(listCount(list(w)), 4);
}

TEST_F(ReciListTest, PickerReturnsSelectedIdsTopFirstAndKeepsRecordCommandsOff)
{
    frmReciList picker;
    picker.bSelectMode = true;
    // The search leaves the pie (60) out before the picker is shown, so three rows remain.
    picker.performRecipeSearch(QStringLiteral("WHERE recipes.RecipeID not in(60)"), QStringLiteral("Recipes "));
    ui->modalHandlers.insert(QStringLiteral("frmReciList"), [this](QWidget* w) {
        EXPECT_TRUE(child<QWidget>(w, "cmdSelect")->isVisible());
        EXPECT_FALSE(child<QWidget>(w, "cmdNew")->isVisible());
        EXPECT_FALSE(child<QWidget>(w, "cmdSelect")->isEnabled());
        EXPECT_EQ(listCount(list(w)), 3);
        select(w, {QStringLiteral("Chicken Soup"), QStringLiteral("50% Cake")});
        // In select mode the record, export and import commands stay off even with rows selected.
        for (const char* a : {"mnuRecNew", "mnuRecEdit", "mnuRecDelete", "mnuRecCopy", "mnuExport", "mnuImport"})
            EXPECT_FALSE(child<QAction>(w, a)->isEnabled()) << a;
        click(w, "cmdSelect");
    });
    showModal(&picker);
    // Ids come top row first: 50% Cake (100002) sorts above Chicken Soup (50), although it was
    // selected second.
    EXPECT_EQ(picker.pcSelectedIDs, (QList<qint64>{100002, 50}));
}

TEST_F(ReciListTest, PickerCancelAndEscapeChooseNothing)
{
    for (const char* how : {"cancel", "escape"}) {
        frmReciList picker;
        picker.bSelectMode = true;
        picker.performRecipeSearch(QString(), QStringLiteral("Recipes "));
        EXPECT_EQ(listCount(list(&picker)), 4);   // a fresh picker has no previous search
        ui->modalHandlers.insert(QStringLiteral("frmReciList"), [how](QWidget* w) {
            // A row is selected first, so an empty result shows that Cancel and Escape drop the
            // selection.
            selectListRow(list(w), 0);
            if (qstrcmp(how, "cancel") == 0)
                click(w, "cmdCancel");
            else
                QTest::keyClick(list(w), Qt::Key_Escape);
        });
        showModal(&picker);
        EXPECT_FALSE(picker.isVisible()) << how;
        EXPECT_TRUE(picker.pcSelectedIDs.isEmpty()) << how;
    }
    // A picker saves no placement.
    EXPECT_FALSE(ui->settings.contains(QStringLiteral("Settings/RLstWidth")));
}

TEST_F(ReciListTest, ClosingSavesThePlacement)
{
    QPointer<frmReciList> w = openList();
    w->resize(700, 520);
    click(w, "cmdClose");
    // Close deletes the window later; sending the posted DeferredDelete events makes the QPointer
    // go null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    // The placement is stored as text, with the maximised state written as False.
    EXPECT_EQ(ui->settings.value(QStringLiteral("Settings/RLstWidth")), QStringLiteral("700"));
    EXPECT_EQ(ui->settings.value(QStringLiteral("Settings/RLstMax")), QStringLiteral("False"));
}

TEST_F(ReciListTest, PrintOpensTheRecipeReportsOnTheSelectionBottomRowFirst)
{
    frmReciList* w = openList();
    select(w, {QStringLiteral("50% Cake"), QStringLiteral("Chicken Soup"), QStringLiteral("Mom's \"Best\" Pie")});
    ASSERT_TRUE(child<QAction>(w, "mnuPrint")->isEnabled());
    int section = 0;
    QString selection;
    bool listHidden = false;
    ui->modalHandlers.insert(QStringLiteral("frmReports"), [&](QWidget* chooser) {
        section = static_cast<frmReports*>(chooser)->lReportSection;
        selection = static_cast<frmReports*>(chooser)->sPassedFilter;
        // The list is hidden while the report chooser is up, and it is shown again afterwards.
        listHidden = !w->isVisible();
    });
    child<QAction>(w, "mnuPrint")->trigger();
    EXPECT_EQ(section, 4);
    // The filter gives the selected ids from the bottom row up: the pie (60), the soup (50), then
    // the cake (100002).
    EXPECT_EQ(selection, QStringLiteral("60,50,100002"));
    EXPECT_TRUE(listHidden);
    EXPECT_TRUE(w->isVisible());
}

TEST_F(ReciListTest, SharedMenusActOnTheFocusedBox)
{
    frmReciList* w = openList();
    w->activateWindow();
    QApplication::processEvents();
    // When active, the list ticks Recipes in the shared View menu.
    EXPECT_TRUE(child<QAction>(w, "mnuViewRecipes")->isChecked());
    EXPECT_FALSE(child<QAction>(w, "mnuViewMenus")->isChecked());

    auto* title = child<QLineEdit>(w, "txtTitle");
    title->setText(QStringLiteral("soup"));
    title->setFocus();
    title->selectAll();
    QApplication::clipboard()->clear();
    child<QAction>(w, "mnuCut")->trigger();
    EXPECT_EQ(title->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("soup"));
    ASSERT_TRUE(child<QAction>(w, "mnuPaste")->isEnabled());
    child<QAction>(w, "mnuPaste")->trigger();
    // Pasting twice appends the clipboard twice, giving soupsoup.
    child<QAction>(w, "mnuPaste")->trigger();
    EXPECT_EQ(title->text(), QStringLiteral("soupsoup"));

    for (const char* item : {"mnuPreferences", "mnuZLHelp", "mnuCheckForUpdates", "mnuGetNewRecipes", "mnuZLWeb",
                             "mnuLinkManual", "mnuAbout"})
        EXPECT_TRUE(child<QAction>(w, item)->isEnabled()) << item;
    // ui->opened records the address the manual item would open instead of opening it.
    child<QAction>(w, "mnuLinkManual")->trigger();
    ASSERT_EQ(ui->opened.size(), 1);
    EXPECT_TRUE(ui->opened.first().endsWith(QStringLiteral("/support/manual")));
}

} // namespace

// Alt+E, P, C and T act on the search box's selection as the mouse does.
TEST_F(ReciListTest, TheEditMenuOpenedFromTheKeysActsOnTheSelection)
{
    QApplication::clipboard()->setText(QStringLiteral("7"));   // copied before the window was activated
    frmReciList* w = openList();
    w->activateWindow();
    QApplication::processEvents();
    // Opens the Edit menu with Alt+E and presses the item's key in the popup. ASSERT_TRUE returns
    // only from the lambda, so the test goes on after a missing menu.
    auto viaMenu = [w](Qt::Key item) {
        QTest::keyClick(w, Qt::Key_E, Qt::AltModifier);
        QApplication::processEvents();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu) << "Alt+E opened no menu";
        QTest::keyClick(menu, item);
        QApplication::processEvents();
    };
    auto* title = child<QLineEdit>(w, "txtTitle");
    title->setFocus();
    title->setText(QStringLiteral("4"));
    title->selectAll();
    // P pastes 7 over the whole selected text.
    viaMenu(Qt::Key_P);
    EXPECT_EQ(title->text(), QStringLiteral("7"));
    title->setText(QStringLiteral("soup"));
    title->setSelection(1, 2);
    viaMenu(Qt::Key_C);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ou"));
    // T cuts the still selected ou, leaving sp.
    viaMenu(Qt::Key_T);
    EXPECT_EQ(title->text(), QStringLiteral("sp"));
}
