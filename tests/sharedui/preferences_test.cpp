// The preferences window: nothing written before Apply, each page written in
// one transaction, the logo, report options, recipe categories and store
// locations.

#include "testenv.h"
#include "boxfit.h"
#include "captionfit.h"

#include "sharedui/frmOptions.h"
#include "data/globals.h"
#include "platform/msgbox.h"
#include "platform/realbackend.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

namespace {

// Fixture for the Preferences window. After the base set-up it gives the chef page and report
// options known values, so each test can compare the window and the stored rows against them.
class PreferencesTest : public ProgramFolderTest {
protected:
    // The base set-up runs first because writePicture writes through path(). The red picture then
    // stands in as the installed logo.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The installed logo differs from the standard picture.
        writePicture(path("logo.jpg"), Qt::red);
        // The window shows these values when it opens; the tests expect "Ann" in the name box and
        // Arial as the report font.
        gsChefName = "Ann";
        gbMenuNutritionSummary = true;
        gsChefInfoStyle = "Top and Bottom";
        gsChefInfoFont = "Arial";
        gsChefInfoSize = "Medium";
        gbShoppingShowRecipe = true;
    }

    // A 40 by 30 picture in one solid colour. Different colours give different JPEG bytes, so byte
    // comparisons can tell one logo from another. ASSERT_TRUE in a helper only returns from the
    // helper, so a failed save is reported but the calling test carries on.
    static void writePicture(const QString& file, Qt::GlobalColor colour)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(file, "JPG"));
    }
    // Gives an empty array when the file cannot be opened, so two missing files compare equal.
    static QByteArray bytes(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A missing ZLInfo row gives a null variant whose text is empty, so "" covers both an absent
    // row and an empty value.
    QString info(const QString& name) { return scalar("SELECT theValue FROM ZLInfo WHERE theName=?", {name}).toString(); }
    // Everything the window can write, as one text.
    QString snapshot()
    {
        QString out;
        for (const char* sql : {"SELECT group_concat(theName || '=' || ifnull(theValue,''), ';') FROM ZLInfo",
                                "SELECT group_concat(keywordID || '=' || Keyword, ';') FROM Keywords",
                                "SELECT group_concat(StoreSectionID || '=' || SectionName || '@' || SectionOrder, ';') "
                                "FROM StoreSections"})
            out += scalar(sql).toString() + "\n";
        // Hex turns the binary picture into text that can join the table dumps.
        return out + QString::fromLatin1(bytes(path("logo.jpg")).toHex());
    }

    // findChild searches all descendants. A missing widget is reported by its object name through
    // EXPECT_NE, so the failure names the control.
    template <class T>
    static T* get(QWidget& w, const char* name)
    {
        T* c = w.findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QPushButton* button(QWidget& w, const char* name) { return get<QPushButton>(w, name); }
    // A disabled Apply button is how these tests see that the window holds no pending change.
    static bool applyEnabled(QWidget& w) { return button(w, "cmdApply")->isEnabled(); }
    static QListWidget* list(QWidget& w, const char* name) { return get<QListWidget>(w, name); }
    static QStringList texts(QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i)
            out << l->item(i)->text();
        return out;
    }
    // Returns -1 when the text is absent; setCurrentRow(-1) then leaves no row current.
    static int rowOf(QListWidget* l, const QString& text)
    {
        return int(texts(l).indexOf(text));
    }
};

} // namespace

// Edits on several pages followed by Cancel, then a second window closed with OK and no edits,
// must both leave the snapshot, the globals and the message list as they were.
TEST_F(PreferencesTest, CancelAndUnchangedOkWriteNothing)
{
    const QString before = snapshot();
    {
        // Each window lives in its own block, so it is destroyed before the next one opens.
        frmOptions w;
        w.show();
        EXPECT_EQ(w.windowTitle(), "Preferences");
        EXPECT_EQ(get<QTabWidget>(w, "sstabOptions")->tabText(0), " Chef Information");
        EXPECT_EQ(get<QLineEdit>(w, "txtChefName")->text(), "Ann");
        EXPECT_FALSE(applyEnabled(w));
        // A chef edit, the logo removal, a new category and a report checkbox each make the window
        // pending.
        get<QLineEdit>(w, "txtChefName")->setText("Bea");
        button(w, "cmdDelete")->click();
        button(w, "cmdkeyInsert")->click();
        get<QLineEdit>(w, "txtkeywordname")->setText("Brunch");
        get<QCheckBox>(w, "checkMenuNutrExchange")->click();
        EXPECT_TRUE(applyEnabled(w));
        button(w, "cmdCancel")->click();
        EXPECT_FALSE(w.isVisible());
    }
    {
        frmOptions w;
        w.show();
        // OK with nothing changed still closes the window, but writes nothing.
        button(w, "cmdOK")->click();
        EXPECT_FALSE(w.isVisible());
    }
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(gsChefName, "Ann");
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Apply writes the pending chef page, keeps the window open and turns itself off again.
TEST_F(PreferencesTest, ApplyWritesChefInformationAndTheLogo)
{
    frmOptions w;
    w.show();
    auto* name = get<QLineEdit>(w, "txtChefName");
    name->setText("Ann!");
    name->setText("Ann");   // back to what it was: still a change
    EXPECT_TRUE(applyEnabled(w));
    get<QLineEdit>(w, "txtPhone")->setText("555-0101");
    // Removing the logo is only carried out at Apply; then logo.jpg gets the bytes of default.jpg.
    button(w, "cmdDelete")->click();
    button(w, "cmdApply")->click();

    EXPECT_FALSE(applyEnabled(w));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(info("phone"), "555-0101");
    // Apply updates the global as well as the ZLInfo row.
    EXPECT_EQ(gsChefPhone, "555-0101");
    EXPECT_EQ(bytes(path("logo.jpg")), bytes(path("default.jpg")));
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Covers three cases for the chosen logo: a file that cannot be loaded, the installed file itself,
// and a different picture.
TEST_F(PreferencesTest, LogoChoices)
{
    const QByteArray installed = bytes(path("logo.jpg"));
    writePicture(dir->path() + "/other.jpg", Qt::blue);
    // A file with a JPEG name whose content is plain text.
    QFile broken(dir->path() + "/broken.jpg");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    frmOptions w;
    w.show();
    // Cancel in the file dialog changes nothing.
    ui->fileAnswers = {""};
    button(w, "cmdChange")->click();
    EXPECT_FALSE(applyEnabled(w));
    // The fake dialog records each title it was opened with.
    EXPECT_EQ(ui->fileTitles.last(), "Choose Logo File");
    // The dialog offers every spelling of a JPEG file name, letter case counting.
    const QString filter = qtFileFilter(ui->fileFilters.last());
    // Takes the text inside the last parentheses and splits it on spaces, so "JPEG (*.jpg *.JPG)"
    // gives "*.jpg" and "*.JPG".
    const QStringList patterns = filter.section(QLatin1Char('('), -1).chopped(1).split(QLatin1Char(' '));
    // wildcardToRegularExpression is anchored and matches letter case exactly. So "LOGO.JPG" and
    // "photo.JPEG" each need a pattern of their own.
    for (const char* name : {"logo.jpg", "LOGO.JPG", "photo.jpeg", "photo.JPEG"}) {
        bool offered = false;
        for (const QString& pattern : patterns)
            offered = offered || QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                                     .match(QLatin1String(name)).hasMatch();
        EXPECT_TRUE(offered) << name;
    }

    // A picture that cannot be loaded: error 110; the edit on the chef page stays pending.
    get<QLineEdit>(w, "txtCompany")->setText("Zest Kitchen");
    // The fake dialog answers with the next queued name; an empty name stands for Cancel.
    ui->fileAnswers = {broken.fileName()};
    button(w, "cmdChange")->click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("Logo file is non-jpg format or corrupt."));
    // The failed load does not drop the other edit, so Apply stays on and, at 179, writes the
    // company while leaving the logo untouched.
    EXPECT_TRUE(applyEnabled(w));
    button(w, "cmdApply")->click();
    EXPECT_EQ(info("company"), "Zest Kitchen");
    EXPECT_EQ(bytes(path("logo.jpg")), installed);

    // The installed logo itself is no error and stays as it is.
    ui->fileAnswers = {path("logo.jpg")};
    button(w, "cmdChange")->click();
    // Picking the installed logo still counts as a change. But Apply neither reports an error (the
    // message count stays 1) nor alters the file.
    EXPECT_TRUE(applyEnabled(w));
    button(w, "cmdApply")->click();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(bytes(path("logo.jpg")), installed);

    // Another picture is installed by Apply, not before.
    ui->fileAnswers = {dir->path() + "/other.jpg"};
    button(w, "cmdChange")->click();
    // Choosing alone leaves the file untouched; OK installs the picture and closes the window.
    EXPECT_EQ(bytes(path("logo.jpg")), installed);
    button(w, "cmdOK")->click();
    EXPECT_EQ(bytes(path("logo.jpg")), bytes(dir->path() + "/other.jpg"));
    EXPECT_FALSE(w.isVisible());
}

// Covers stored values missing from the lists, the font dialog, how booleans are stored, and when
// a combo choice counts as a change.
TEST_F(PreferencesTest, ReportOptions)
{
    gsChefInfoStyle = "Sideways";   // not in the list: no selection, stored empty
    gsChefInfoSize = "";            // not in the list: "Small"
    gbMenuNutritionSummary = false;
    // An empty stored flag opens unchecked, so the click at 214 stores TRUE.
    exec("UPDATE ZLInfo SET theValue='' WHERE theName='MenuNutritionExchange'");
    frmOptions w;
    w.show();
    auto* style = get<QComboBox>(w, "comboChefInfoStyle");
    auto* size = get<QComboBox>(w, "comboChefInfoSize");
    // With no matching entry the style combo has nothing selected; the size combo falls back to
    // "Small". Neither counts as a change, as 212 checks.
    EXPECT_EQ(style->currentIndex(), -1);
    EXPECT_EQ(size->currentText(), "Small");
    EXPECT_FALSE(applyEnabled(w));

    get<QCheckBox>(w, "checkMenuNutrExchange")->click();
    // The queued font is what the fake font dialog returns.
    ui->fontAnswers = {QFont("Liberation Serif")};
    button(w, "cmdChooseFont")->click();
    EXPECT_EQ(ui->fontTitles, QStringList{"Choose Font..."});
    EXPECT_EQ(get<QLabel>(w, "lblSampleFont")->font().family(), "Liberation Serif");
    button(w, "cmdApply")->click();

    // Booleans are stored as the texts TRUE and FALSE. The style is stored empty because nothing
    // was selected, and the size as the "Small" the window showed.
    EXPECT_EQ(info("MenuNutritionSummary"), "FALSE");
    EXPECT_EQ(info("MenuNutritionExchange"), "TRUE");
    EXPECT_EQ(info("MenuNutritionDietPoints"), "FALSE");
    EXPECT_EQ(info("ShoppingShowRecipe"), "TRUE");
    EXPECT_EQ(info("ChefInfoStyle"), "");
    EXPECT_EQ(info("ChefInfoSize"), "Small");
    EXPECT_EQ(info("ChefInfoFont"), "Liberation Serif");
    EXPECT_TRUE(gbMenuNutritionExchange);
    EXPECT_EQ(gsChefInfoFont, "Liberation Serif");

    // Choosing the stored size changes nothing; another and back leaves Apply on.
    size->setCurrentText("Small");
    // Setting the combo to its current text sends no change, so Apply stays off. A round trip
    // through "Large" does leave it on.
    EXPECT_FALSE(applyEnabled(w));
    size->setCurrentText("Large");
    size->setCurrentText("Small");
    EXPECT_TRUE(applyEnabled(w));
    // A cancelled font dialog keeps the font.
    ui->fontAnswers.clear();
    button(w, "cmdChooseFont")->click();
    EXPECT_EQ(get<QLabel>(w, "lblSampleFont")->font().family(), "Liberation Serif");
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The empty font name is reported while the window is being built, before show(). The global is
// replaced by Arial without making the window pending.
TEST_F(PreferencesTest, UnusableReportFontBecomesArial)
{
    gsChefInfoFont = "";
    frmOptions w;
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("Report Font Invalid."));
    EXPECT_EQ(gsChefInfoFont, "Arial");
    EXPECT_FALSE(applyEnabled(w));
}

// Covers standard categories that cannot be edited, new ids, deleting a category, and repeated
// Apply.
TEST_F(PreferencesTest, RecipeCategories)
{
    frmOptions w;
    // showPage is called before show, so the window opens on that page.
    w.showPage("Recipe Categories");
    w.show();
    auto* keywords = list(w, "listKeyword");
    auto* name = get<QLineEdit>(w, "txtkeywordname");
    ASSERT_GT(keywords->count(), 0);
    // With a standard category current, the name box and Delete stay disabled.
    keywords->setCurrentRow(0);   // a standard category
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(button(w, "cmdkeyDelete")->isEnabled());

    // Insert alone changes nothing; naming does.
    button(w, "cmdkeyInsert")->click();
    // Insert leaves the current row where it was and opens the name box, but an unnamed entry is
    // not yet a change.
    EXPECT_EQ(keywords->currentRow(), 0);
    EXPECT_TRUE(name->isEnabled());
    EXPECT_FALSE(applyEnabled(w));
    name->setText("Brunch");
    // A second Insert after naming "Brunch" starts another entry, which is then named "Picnic".
    button(w, "cmdkeyInsert")->click();
    name->setText("Picnic");
    EXPECT_TRUE(applyEnabled(w));
    button(w, "cmdApply")->click();
    // The two new categories get consecutive ids, in the order they were inserted.
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10002").toString(), "Brunch");
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10003").toString(), "Picnic");

    // Deleting a user category removes its row; a second Apply adds nothing.
    keywords->setCurrentRow(rowOf(keywords, "Brunch"));
    button(w, "cmdkeyDelete")->click();
    button(w, "cmdApply")->click();
    // Apply is turned back on by hand to force a second write with no edits. The count of 1 shows
    // that only "Picnic" remains and nothing was written twice.
    button(w, "cmdApply")->setEnabled(true);
    button(w, "cmdApply")->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM Keywords WHERE keywordID > 10000").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Keywords WHERE keywordID=10002").toInt(), 0);

    // New ids follow the highest stored one.
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10050, 'Late')");
    // A new window reads the stored rows, including the id 10050 inserted behind the first
    // window's back.
    frmOptions again;
    button(again, "cmdkeyInsert")->click();
    get<QLineEdit>(again, "txtkeywordname")->setText("Later");
    button(again, "cmdOK")->click();
    // The new id is the highest stored one plus one: 10050 gives 10051.
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10051").toString(), "Later");
}

TEST_F(PreferencesTest, StoreLocations)
{
    // A user section 43 that one ingredient and one menu shopping item refer to, so that deleting
    // it shows where those references go.
    exec("INSERT INTO Ingredients (IngredientID, Name, Grouping) VALUES (100001, 'Saffron', 43)");
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (43, 'Spice Shop', 99)");
    exec("INSERT INTO Customers (CustomerID, FirstName) VALUES (1, 'Ann')");
    exec("INSERT INTO Menus (MenuID, CustomerID, Date) VALUES (1, 1, '2026-03-14 00:00:00')");
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, StoreSectionID) VALUES (1, 'Saffron', 43)");
    // The data file hands out ids above the provisional ones of the window.
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (60, 'Old', 0)");
    exec("DELETE FROM StoreSections WHERE StoreSectionID=60");
    // Counted after the inserts, so it includes "Spice Shop".
    const int sections = scalar("SELECT count(*) FROM StoreSections").toInt();

    frmOptions w;
    w.showPage("Store Locations");
    w.show();
    auto* locations = list(w, "listSotreLoc");
    auto* name = get<QLineEdit>(w, "txtSLName");
    ASSERT_EQ(locations->count(), sections);
    // "Spice Shop", stored with order 99, is expected in the last row.
    EXPECT_EQ(locations->item(sections - 1)->text(), "Spice Shop");

    // Standard locations move but keep their names; the ends disable a move.
    locations->setCurrentRow(0);
    EXPECT_FALSE(button(w, "cmdSLMoveUp")->isEnabled());
    EXPECT_TRUE(button(w, "cmdSLMoveDown")->isEnabled());
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(button(w, "cmdSLDelete")->isEnabled());
    const QString first = locations->item(0)->text();
    // Moving row 0 down swaps it with row 1.
    button(w, "cmdSLMoveDown")->click();
    EXPECT_EQ(locations->item(1)->text(), first);

    // Insert goes above the selection (at the end with nothing selected).
    locations->setCurrentRow(2);
    const QString third = locations->item(2)->text();
    // The new entry takes row 2 and stays current; the old third entry moves to row 3.
    button(w, "cmdSLInsert")->click();
    EXPECT_EQ(locations->currentRow(), 2);
    EXPECT_EQ(locations->item(3)->text(), third);
    name->setText("Pastry");
    // One inserted and deleted again before Apply leaves no trace.
    locations->setCurrentRow(-1);
    button(w, "cmdSLInsert")->click();
    // After "Pastry" the list holds sections + 1 rows (0 to sections), so the entry appended with
    // nothing selected lands at row sections + 1.
    EXPECT_EQ(locations->currentRow(), sections + 1);
    name->setText("Gone");
    // Deleting an entry that was never applied leaves nothing to write.
    button(w, "cmdSLDelete")->click();
    // The user location goes; its ingredients and shopping items move to 23.
    locations->setCurrentRow(rowOf(locations, "Spice Shop"));
    // On the last row, Move Down is disabled.
    EXPECT_FALSE(button(w, "cmdSLMoveDown")->isEnabled());
    button(w, "cmdSLDelete")->click();
    button(w, "cmdApply")->click();
    EXPECT_TRUE(ui->messages.isEmpty());

    // The section row is gone, and both rows that referred to 43 now hold 23.
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections WHERE StoreSectionID=43").toInt(), 0);
    EXPECT_EQ(scalar("SELECT Grouping FROM Ingredients WHERE IngredientID=100001").toInt(), 23);
    EXPECT_EQ(scalar("SELECT StoreSectionID FROM MenuShoppingItems").toInt(), 23);
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections WHERE SectionName='Gone'").toInt(), 0);
    // Stored orders follow the list rows: "Pastry" at row 2 gets order 2, and the entry moved to
    // row 1 gets order 1.
    EXPECT_EQ(scalar("SELECT SectionOrder FROM StoreSections WHERE SectionName='Pastry'").toInt(), 2);
    EXPECT_EQ(scalar("SELECT SectionName FROM StoreSections WHERE SectionOrder=1").toString(), first);
    // Splitting the concatenated orders counts the rows: the original sections, plus "Pastry",
    // minus "Spice Shop", which is sections again.
    EXPECT_EQ(scalar("SELECT group_concat(SectionOrder) FROM (SELECT SectionOrder FROM StoreSections ORDER BY SectionOrder)")
                  .toString()
                  .split(',')
                  .size(),
              sections);

    // A second Apply updates the new row instead of adding it again.
    locations->setCurrentRow(rowOf(locations, "Pastry"));
    name->setText("Pastry Stall");
    button(w, "cmdApply")->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections WHERE SectionName LIKE 'Pastry%'").toInt(), 1);
    // 61 is one above the deleted 60. The renamed row keeps the id the data file gave it at the
    // first Apply rather than a provisional one.
    EXPECT_EQ(scalar("SELECT StoreSectionID FROM StoreSections WHERE SectionName='Pastry Stall'").toInt(), 61);
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections").toInt(), sections);
}

TEST_F(PreferencesTest, FailedApplyWritesNothingOfThePageAndStaysPending)
{
    // The trigger aborts any update of the phone row, so the chef page's write fails partway
    // through.
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON ZLInfo WHEN NEW.theName='phone' "
         "BEGIN SELECT RAISE(ABORT, 'disk says no'); END");
    const QByteArray installed = bytes(path("logo.jpg"));
    frmOptions w;
    w.show();
    get<QLineEdit>(w, "txtChefName")->setText("Bea");
    get<QLineEdit>(w, "txtPhone")->setText("555-0101");
    // The logo removal is also pending when OK is pressed.
    button(w, "cmdDelete")->click();
    button(w, "cmdOK")->click();

    ASSERT_EQ(ui->messages.size(), 1);
    // One message, pointing at the log file, which holds the SQLite error text.
    EXPECT_TRUE(ui->messages[0].prompt.endsWith("ZLLog.txt in the program folder says what went wrong."));
    QFile log(gsAppPath + QStringLiteral("/ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("disk says no"));
    // After the failure the window stays open and Apply stays on, so nothing pending is lost.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(applyEnabled(w));
    // The name was written before the phone in the same transaction, so it is rolled back too. The
    // global and the logo keep their old values.
    EXPECT_EQ(info("chefname"), "");
    EXPECT_EQ(gsChefName, "Ann");
    EXPECT_EQ(bytes(path("logo.jpg")), installed);

    // Once the trigger is dropped, OK writes every pending change, including the logo removal.
    exec("DROP TRIGGER refuse");
    button(w, "cmdOK")->click();
    EXPECT_EQ(info("chefname"), "Bea");
    EXPECT_EQ(info("phone"), "555-0101");
    EXPECT_EQ(bytes(path("logo.jpg")), bytes(path("default.jpg")));
}

TEST_F(PreferencesTest, OpensInTheChefNameWithAccessKeysThatDoNotClash)
{
    frmOptions w;
    w.showPage("Chef Information");
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    auto* name = get<QLineEdit>(w, "txtChefName");
    // The window opens with the focus in the chef name box.
    ASSERT_EQ(QApplication::focusWidget(), name);
    // Selecting everything first makes the typed text replace the name.
    name->selectAll();
    for (const char c : QByteArray("Chef Bea"))
        QTest::keyClick(w.windowHandle(), c);
    EXPECT_EQ(name->text(), "Chef Bea");

    // Alt and a caption's letter reach its field.
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_M, "txtCompany"}, {Qt::Key_R, "txtAddress1"}, {Qt::Key_P, "txtPhone"},
        {Qt::Key_E, "txtEmail"}, {Qt::Key_W, "txtWebAddress"}, {Qt::Key_C, "txtChefName"},
    };
    for (const auto& [key, field] : keys) {
        QTest::keyClick(w.windowHandle(), key, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), get<QWidget>(w, field)) << field;
    }

    // Every caption of a field or button carries a letter; within a page and
    // the buttons under the pages, no two share one.
    auto* tabs = get<QTabWidget>(w, "sstabOptions");
    // Takes the character after the first '&' in lower case, or a null QChar when there is none:
    // "&Phone:" gives 'p'.
    auto letter = [](const QString& caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    QStringList common;
    // The buttons under the pages share the access-key space of every page, so their captions join
    // each page's list.
    for (const char* b : {"cmdApply"})
        common << get<QAbstractButton>(w, b)->text();
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(page);
        QStringList captions = common;
        // Only labels with a buddy take part, because only those pass Alt+letter to a field.
        for (QLabel* l : tabs->widget(page)->findChildren<QLabel*>())
            if (l->buddy())
                captions << l->text();
        for (QAbstractButton* b : tabs->widget(page)->findChildren<QAbstractButton*>())
            captions << b->text();
        // The set starts empty for each page, so the same letter may be used again on another
        // page.
        QSet<QChar> seen;
        for (const QString& c : captions) {
            const QChar k = letter(c);
            EXPECT_FALSE(k.isNull()) << c.toStdString();
            EXPECT_FALSE(seen.contains(k)) << c.toStdString();
            seen.insert(k);
        }
    }
}

TEST_F(PreferencesTest, ListsOpenWithNothingChosenUntilTheUserPicks)
{
    const struct {
        const char* page;
        const char* list;
        const char* name;
        QStringList disabled;   // besides the name box
        const char* insert;
    } pages[] = {
        {"Recipe Categories", "listKeyword", "txtkeywordname", {"cmdkeyDelete"}, "cmdkeyInsert"},
        {"Store Locations", "listSotreLoc", "txtSLName", {"cmdSLDelete", "cmdSLMoveUp", "cmdSLMoveDown"},
         "cmdSLInsert"},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        frmOptions w;
        w.showPage(p.page);
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        auto* list = this->list(w, p.list);
        auto* name = get<QLineEdit>(w, p.name);
        ASSERT_GT(list->count(), 1);
        // On opening, the focus is in the list but no row is current or selected, and the name box
        // is empty and disabled.
        ASSERT_EQ(QApplication::focusWidget(), list);   // the focus is in the list, nothing chosen
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_TRUE(list->selectedItems().isEmpty());
        EXPECT_EQ(name->text(), "");
        EXPECT_FALSE(name->isEnabled());
        for (const QString& b : p.disabled)
            EXPECT_FALSE(button(w, b.toLatin1().constData())->isEnabled()) << b.toStdString();
        EXPECT_TRUE(button(w, p.insert)->isEnabled());

        // An arrow key picks the first entry.
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_EQ(name->text(), list->item(0)->text());
        EXPECT_FALSE(applyEnabled(w));
    }
}

// Reopened, each chef box shows the start of what Apply stored, a text of the
// row's whole 255 characters as well as a short one; whatever box has the
// focus as the window opens.
TEST_F(PreferencesTest, ReopenedTheChefBoxesShowTheStartOfTheirTexts)
{
    const char* const boxes[] = {"txtChefName", "txtCompany", "txtAddress1", "txtAddress2", "txtAddress3",
                                 "txtPhone", "txtEmail", "txtWebAddress"};
    struct Case {
        const char* text;
        QString stored;
    };
    // 14 characters of "Ann's Kitchen " plus 241 'x' make the 255-character case.
    const Case cases[] = {
        {"short", QStringLiteral("Ann's Kitchen")},
        {"255 characters", QStringLiteral("Ann's Kitchen ") + QString(241, QLatin1Char('x'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        {
            frmOptions w;
            w.show();
            for (const char* name : boxes)
                get<QLineEdit>(w, name)->setText(c.stored);
            // OK closes the window; the end of the block destroys it before the stored value is
            // checked and a new window opens.
            QTest::mouseClick(button(w, "cmdOK"), Qt::LeftButton);
        }
        ASSERT_EQ(info("company"), c.stored);
        frmOptions w;
        w.showPage("Chef Information");
        w.show();
        w.activateWindow();
        QApplication::processEvents();
        for (const char* name : boxes) {
            SCOPED_TRACE(name);
            auto* box = get<QLineEdit>(w, name);
            EXPECT_EQ(box->text(), c.stored);
            // Either the whole text fits the box, or the cursor sits at 0 so that the start of the
            // text is what shows.
            EXPECT_TRUE(boxfit::showsWhole(box, c.stored) || box->cursorPosition() == 0) << box->cursorPosition();
        }
    }
}

// Every page of the fixed-size window shows its captions whole.
TEST_F(PreferencesTest, EveryPageShowsItsCaptionsWhole)
{
    frmOptions w;
    w.show();
    QApplication::processEvents();
    auto* tabs = get<QTabWidget>(w, "sstabOptions");
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        // Each page is made current and events are processed so its layout runs before the
        // captions are measured.
        tabs->setCurrentIndex(page);
        QApplication::processEvents();
        const QStringList cut = captionfit::cutCaptions(&w);
        EXPECT_TRUE(cut.isEmpty()) << cut.join("; ").toStdString();
    }
}
