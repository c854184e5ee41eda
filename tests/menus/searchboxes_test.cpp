// Every search box of the program ignores letter case for all letters, and no
// typed text (a NUL, control characters, quotes) makes a search fail.

#include "menufixture.h"

#include "customers/frmCustList.h"
#include "ingredients/frmIngrList.h"
#include "menus/frmMenu.h"
#include "menus/frmMenuList.h"
#include "recipes/frmReciList.h"
#include "sharedui/windowdirectory.h"

#include <functional>

namespace {

// Fixture whose customer, recipes, ingredient and menu carry accented letters in every field
// searched, so a search finds them only if its case folding reaches past ASCII; the helpers below
// then type case variants into a window's boxes.
class SearchBoxTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        const qint64 emile = addCustomer(QString::fromUtf8("Émile"), QString::fromUtf8("Côté"));
        // The phone number holds letters as well, so the phone box can be tested for case folding
        // like the name box.
        exec("UPDATE Customers SET HomePhone='555-ÉTÉ' WHERE CustomerID=?", {emile});
        addRecipe({100001, QString::fromUtf8("Crème Brûlée"), 5, 2, 8, 4});
        addRecipe({100002, QStringLiteral("Beef Stew"), 1, 1, 20, 6});
        // Every text column set here holds the same word, so each box of the advanced recipe
        // search below can find recipe 100001 with the same typings.
        exec("UPDATE Recipes SET Description=?, Directions=?, Source=?, ReheatingInstr=?, Package=? WHERE RecipeID=100001",
             {QString::fromUtf8("Crème"), QString::fromUtf8("Crème"), QString::fromUtf8("Crème"),
              QString::fromUtf8("Crème"), QString::fromUtf8("Crème")});
        // The ingredient is used by recipe 100001, so the ingredient list's recipe box can find it
        // through that recipe's accented title.
        addIngredient(100001, QString::fromUtf8("Œufs frais"));
        addIngredientLine(100001, 100001, 2);
        // One menu ties the customer, the note and recipe 100001 together for the menu list and
        // its advanced search.
        const qint64 menu = addMenu(emile, QDate::currentDate().addDays(1), QString::fromUtf8("Fête"));
        addMenuLine(menu, 100001, 2);
    }

    // Types `text` into `box` of `w`, runs `search` and expects `row` in the
    // window's result list, with no message shown.
    void expectFound(QWidget* w, const char* box, const QString& text, const std::function<void()>& search,
                     const QString& row, const char* list = "lvResults", int column = 0)
    {
        SCOPED_TRACE(std::string(box) + ": " + text.toStdString());
        // Cleared first so that only messages raised by this one search are counted.
        ui->messages.clear();
        child<QLineEdit>(w, box)->setText(text);
        search();
        // On failure the first message's prompt is printed, which shows why the search complained.
        EXPECT_TRUE(ui->messages.isEmpty()) << (ui->messages.isEmpty() ? "" : ui->messages[0].prompt.toStdString());
        const QStringList found = rowTexts(child<QAbstractItemView>(w, list), column);
        EXPECT_TRUE(found.contains(row)) << found.join(" ; ").toStdString();
        // Cleared so that this text does not narrow the searches of the next call.
        child<QLineEdit>(w, box)->clear();
    }
    // The same through a window's advanced search dialog: `box` of `dialog`
    // filled, OK pressed; the window then lists `row` alone.
    void expectFoundInDialog(QWidget* w, const char* dialog, const char* box, const QString& text,
                             const QString& row, int column = 0)
    {
        SCOPED_TRACE(std::string(dialog) + "." + box + ": " + text.toStdString());
        ui->messages.clear();
        // Stored under the dialog's name, the handler runs when the dialog opens modally; it
        // replaces the one left by the previous call.
        ui->modalHandlers[QLatin1String(dialog)] = [box, text](QWidget* d) {
            child<QLineEdit>(d, box)->setText(text);
            click(d, "cmdOK");
        };
        click(w, "cmdAdvancedSearch");
        EXPECT_TRUE(ui->messages.isEmpty());
        // Exactly one row is expected: the advanced search must narrow the list to the single
        // match.
        EXPECT_EQ(rowTexts(child<QAbstractItemView>(w, "lvResults"), column), QStringList{row});
    }
    // Typed texts that must find the row: other letter case, a NUL inside.
    static QStringList typings(const char* utf8)
    {
        const QString t = QString::fromUtf8(utf8);
        QString withNul = t;
        // For "émile" this gives 'é', NUL, "mile"; the window must still find the row with it.
        withNul.insert(1, QChar(0));
        return {t.toUpper(), t.toLower(), withNul};
    }
    // Texts that find nothing but must not break anything.
    static QStringList oddTexts()
    {
        // A tab and other control characters, single and double quotes, and a lone NUL; these are
        // checked only for raising no message.
        return {QStringLiteral("\x01\x1f\t"), QStringLiteral("O'Brien \"x\""), QString(QChar(0))};
    }
};

TEST_F(SearchBoxTest, CustomerList)
{
    auto* w = new frmCustList;
    windowDirectory().fCustList = w;
    w->show();
    // Each search is a click on the window's Search button, so the path under test is the one a
    // user takes.
    auto search = [w] { click(w, "cmdSearch"); };
    for (const QString& t : typings("émile"))
        expectFound(w, "txtName", t, search, QString::fromUtf8("Côté, Émile"));
    for (const QString& t : typings("ÉTÉ"))
        expectFound(w, "txtPhone", t, search, QString::fromUtf8("Côté, Émile"));
    // Results are not checked here, only that no message appears.
    for (const QString& t : oddTexts()) {
        ui->messages.clear();
        child<QLineEdit>(w, "txtName")->setText(t);
        search();
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

TEST_F(SearchBoxTest, IngredientAndRecipeLists)
{
    auto* ingr = new frmIngrList;
    ingr->show();
    auto searchIngr = [ingr] { click(ingr, "cmdSearch"); };
    for (const QString& t : typings("œufs"))
        expectFound(ingr, "txtName", t, searchIngr, QString::fromUtf8("Œufs frais"));
    for (const QString& t : typings("crème"))
        expectFound(ingr, "txtRecipe", t, searchIngr, QString::fromUtf8("Œufs frais"));

    auto* reci = new frmReciList;
    reci->show();
    auto searchReci = [reci] { click(reci, "cmdSearch"); };
    for (const QString& t : typings("brûlée"))
        expectFound(reci, "txtTitle", t, searchReci, QString::fromUtf8("Crème Brûlée"));

    // Each text box of the advanced recipe search, and its ingredient box.
    for (const char* box : {"txtTitle", "txtDescription", "txtDirections", "txtReheatingInstructions",
                            "txtServingSuggestions", "txtSource", "txtIngredient"}) {
        // The ingredient box matches ingredient names, so it gets the ingredient's word; every
        // other box gets the word held in the recipe's text columns.
        for (const QString& t : typings(qstrcmp(box, "txtIngredient") == 0 ? "ŒUFS" : "CRÈME"))
            expectFoundInDialog(reci, "frmAdvSearchRecipe", box, t, QString::fromUtf8("Crème Brûlée"));
    }
}

TEST_F(SearchBoxTest, MenuListAndItsAdvancedSearch)
{
    auto* w = new frmMenuList;
    w->show();
    auto search = [w] { click(w, "cmdSearch"); };
    const QString row = QString::fromUtf8("Émile Côté");
    for (const QString& t : typings("CÔTÉ"))
        expectFound(w, "txtLastName", t, search, row, "lvResults", 1);
    for (const QString& t : oddTexts()) {
        ui->messages.clear();
        child<QLineEdit>(w, "txtLastName")->setText(t);
        search();
        EXPECT_TRUE(ui->messages.isEmpty());
    }
    // The odd-text loop leaves its last text in the box, so it is cleared before the advanced
    // searches.
    child<QLineEdit>(w, "txtLastName")->clear();

    for (const char* box : {"txtLastName", "txtNotes", "txtRecipe"}) {
        // Mixed-case text for each box: the menu's note, the recipe's title, otherwise the
        // customer's first name.
        const char* text = qstrcmp(box, "txtNotes") == 0 ? "fÊte" : qstrcmp(box, "txtRecipe") == 0 ? "brÛLÉE" : "émile";
        for (const QString& t : typings(text))
            expectFoundInDialog(w, "frmAdvSearchMenu", box, t, row, 1);
    }
}

TEST_F(SearchBoxTest, PlannersRecipeFinder)
{
    auto* w = new frmMenu;
    // The planner is opened in edit mode on the menu read back from Menus.
    w->prepare(QStringLiteral("edit"), static_cast<qint32>(scalar("SELECT MenuID FROM Menus").toLongLong()), nullptr);
    w->show();
    auto search = [w] { click(w, "cmdSearch"); };
    // With these boxes checked, the finder also searches the description, source and directions
    // columns, all of which hold the word.
    for (const char* box : {"cbDescription", "cbSource", "cbDirections"})
        child<QAbstractButton>(w, box)->setChecked(true);
    for (const QString& t : typings("CRÈME"))
        expectFound(w, "txtTitle", t, search, QString::fromUtf8("Crème Brûlée"), "lvRecipes");
    for (const QString& t : oddTexts()) {
        ui->messages.clear();
        child<QLineEdit>(w, "txtTitle")->setText(t);
        search();
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

} // namespace
