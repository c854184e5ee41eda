// The ingredient editor holds its row as values: a new ingredient takes its id
// when it is written, the store location is an id (a gone or unknown one is
// Other, two locations of one name stay two), a stored value that is not a
// number is shown empty and kept, and a stored text longer than its box is
// kept whole. Tried in the C and German locales, with the message boxes shown
// as real windows.

#include "windowfocus.h"
#include "ingrtest.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

namespace {

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

class IngrValuesTest : public IngredientWindowTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        IngredientWindowTest::TearDown();
    }
    frmIngrDetail* open(const QString& command, int id) { return openEditor(command, id); }
    // Ctrl+S
    static void save(QWidget* d)
    {
        child<QAction>(d, "mnuSave")->trigger();
        settle();
    }
    static void closeUnsaved(frmIngrDetail* d)
    {
        d->bDirty = false;
        d->close();
        settle();
    }
    QVariant stored(int id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=?").arg(column), {id});
    }
    int section(const QString& name, int order = 50)
    {
        exec("INSERT INTO StoreSections (SectionName, SectionOrder) VALUES (?, ?)", {name, order});
        return scalar("SELECT last_insert_rowid()").toInt();
    }
    static QComboBox* locations(QWidget* d) { return child<QComboBox>(d, "Combo1"); }
    static QString other() { return QStringLiteral("Other"); }

    QLocale saved;
};

// Another window (an import) saves an ingredient under the id the new one
// would have taken while the new one is being typed: Save stores both.
TEST_F(IngrValuesTest, ANewIngredientTakesItsIdWhenItIsSaved)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("DELETE FROM Ingredients");
        ingredient(500, "standard salt");
        ui->messages.clear();

        frmIngrDetail* d = open("new", 0);
        type(d, "txtName", "leek");
        type(d, "txtPluralName", "leeks");
        type(d, "txtCalories", "61");
        type(d, "txtProtein", locale.language() == QLocale::German ? "1,5" : "1.5");
        // Meanwhile the import writes its user ingredient under the next id.
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, Grouping) "
             "VALUES (100001, 'Imported kale', 'Imported kales', 2)");
        save(d);
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
        EXPECT_FALSE(d->bDirty);
        EXPECT_EQ(d->plEditID, 100002);
        EXPECT_EQ(stored(100002, "Name").toString(), "leek");
        EXPECT_EQ(stored(100002, "Grouping").toInt(), 23);
        EXPECT_DOUBLE_EQ(stored(100002, "Protein").toDouble(), 1.5);
        EXPECT_EQ(stored(100001, "Name").toString(), "Imported kale");

        // The next new one follows both, and the editor steps between them.
        delete d;
        settle();
        d = open("new", 0);
        type(d, "txtName", "onion");
        type(d, "txtPluralName", "onions");
        save(d);
        EXPECT_EQ(d->plEditID, 100003);
        child<QToolButton>(d, "cmdFirst")->click();
        settle();
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "Imported kale");
        delete d;
        settle();
    }
}

// A save that fails leaves the file as it was and the new ingredient as
// typed, with no id taken; the same Save stores it once the cause is gone.
TEST_F(IngrValuesTest, AFailedSaveKeepsTheNewIngredientAsTyped)
{
    exec("CREATE TRIGGER noIngredients BEFORE INSERT ON Ingredients BEGIN SELECT RAISE(ABORT, 'no room'); END");
    frmIngrDetail* d = open("new", 0);
    type(d, "txtName", "leek");
    type(d, "txtPluralName", "leeks");
    type(d, "txtCalories", "61");
    save(d);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The ingredient could not be saved."));
    EXPECT_TRUE(d->bDirty);
    EXPECT_EQ(d->psCommand, "new");
    EXPECT_EQ(child<QLineEdit>(d, "txtSodium")->text(), "");   // the blanks as the cook left them
    EXPECT_EQ(child<QLineEdit>(d, "txtCalories")->text(), "61");
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 0);
    exec("DROP TRIGGER noIngredients");
    save(d);
    EXPECT_FALSE(d->bDirty);
    EXPECT_EQ(d->plEditID, 100001);
    EXPECT_DOUBLE_EQ(stored(100001, "Calories").toDouble(), 61);
    EXPECT_DOUBLE_EQ(stored(100001, "Sodium").toDouble(), 0);
}

// A store location that is gone, and a Grouping that names none, show Other
// and are saved as Other (23), never as the first location; the list follows
// the locations whenever the editor is back and after Preferences.
TEST_F(IngrValuesTest, AStoreLocationThatIsGoneIsOther)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("DELETE FROM Ingredients");
        exec("DELETE FROM StoreSections WHERE StoreSectionID > 42");
        const int farm = section("Farm Stand");
        ingredient(100001, "kale", 10, farm);
        ingredient(100002, "chard", 10, 99);   // from an older file
        ui->messages.clear();

        // Deleted in Edit Store Locations.
        frmIngrDetail* d = open("edit", 100001);
        EXPECT_EQ(locations(d)->currentText(), "Farm Stand");
        ui->modalHandlers["frmOptions"] = [](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("listSotreLoc");
            list->setCurrentItem(list->findItems("Farm Stand", Qt::MatchExactly).value(0));
            w->findChild<QPushButton*>("cmdSLDelete")->click();
            w->findChild<QPushButton*>("cmdOK")->click();
        };
        child<QPushButton>(d, "cmdEditLocations")->click();
        settle();
        ui->messages.clear();   // what Preferences said of its own pages
        EXPECT_EQ(stored(100001, "Grouping").toInt(), 23);
        EXPECT_EQ(locations(d)->findText("Farm Stand"), -1);
        EXPECT_EQ(locations(d)->currentText(), other());
        type(d, "txtCalories", "70");
        save(d);
        EXPECT_EQ(stored(100001, "Grouping").toInt(), 23);
        EXPECT_DOUBLE_EQ(stored(100001, "Calories").toDouble(), 70);

        // A Grouping that names no location.
        child<QToolButton>(d, "cmdNext")->click();
        settle();
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "chard");
        EXPECT_EQ(locations(d)->currentText(), other());
        type(d, "txtCalories", "20");
        save(d);
        EXPECT_EQ(stored(100002, "Grouping").toInt(), 23);

        // Added and deleted by another window while the editor was open: the
        // editor offers what is on file once it is back.
        const int stall = section("Market Stall");
        exec("UPDATE Ingredients SET Grouping=? WHERE IngredientID=100002", {stall});
        delete d;
        settle();
        d = open("edit", 100002);
        EXPECT_EQ(locations(d)->currentData().toInt(), stall);
        exec("DELETE FROM StoreSections WHERE StoreSectionID=?", {stall});
        exec("UPDATE Ingredients SET Grouping=23 WHERE Grouping=?", {stall});
        const int roof = section("Rooftop Garden");
        activateElsewhereAndBack(d);
        EXPECT_EQ(locations(d)->findText("Market Stall"), -1);
        EXPECT_GE(locations(d)->findText("Rooftop Garden"), 0);
        EXPECT_EQ(locations(d)->currentText(), other());
        // And once Preferences (Ctrl+K) closes.
        ui->modalHandlers["frmOptions"] = [this](QWidget*) { section("Pantry Shelf"); };
        child<QAction>(d, "mnuPreferences")->trigger();
        settle();
        ui->messages.clear();
        EXPECT_GE(locations(d)->findText("Pantry Shelf"), 0);
        EXPECT_EQ(locations(d)->currentText(), other());

        // Chosen, then deleted before the save: said, and stored only when
        // the cook saves again.
        const int pick = locations(d)->findData(qint64(roof));
        locations(d)->setCurrentIndex(pick);
        Q_EMIT locations(d)->activated(pick);
        exec("DELETE FROM StoreSections WHERE StoreSectionID=?", {roof});
        type(d, "txtCalories", "25");
        save(d);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt,
                  "The store location \"Rooftop Garden\" is no longer on file. The ingredient is shown under "
                  "\"Other\": save again to store it there, or choose another location.");
        EXPECT_DOUBLE_EQ(stored(100002, "Calories").toDouble(), 20);
        EXPECT_TRUE(d->bDirty);
        EXPECT_EQ(locations(d)->currentText(), other());
        save(d);
        EXPECT_DOUBLE_EQ(stored(100002, "Calories").toDouble(), 25);
        EXPECT_EQ(stored(100002, "Grouping").toInt(), 23);
        delete d;
        settle();
    }
}

// A location id 0 is none, whatever row another program stored under 0: the
// list does not offer that row, and an ingredient holding 0 shows and saves
// Other. A real location shows as before.
TEST_F(IngrValuesTest, ALocationIdZeroIsOtherBesideARowZero)
{
    exec("DELETE FROM Ingredients");
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (0, 'Zero Aisle', 0)");
    const int farm = section("Farm Stand");
    ingredient(100001, "kale", 10, farm);
    ingredient(100002, "chard", 10, 0);
    frmIngrDetail* d = open("edit", 100001);
    EXPECT_EQ(locations(d)->currentText(), "Farm Stand");
    EXPECT_EQ(locations(d)->findText("Zero Aisle"), -1);
    closeUnsaved(d);

    d = open("edit", 100002);
    EXPECT_EQ(locations(d)->currentText(), other());
    type(d, "txtCalories", "20");
    save(d);
    EXPECT_EQ(stored(100002, "Grouping").toInt(), 23);
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Two locations of one name stay two: the one chosen is stored by its id.
TEST_F(IngrValuesTest, TwoLocationsOfOneNameStayTwo)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("DELETE FROM Ingredients");
        exec("DELETE FROM StoreSections WHERE StoreSectionID > 42");
        const int bakery = section("bakery");        // beside the standard "Bakery" (8)
        const int twin = section("Farm Stand");
        const int twin2 = section("Farm Stand");
        ingredient(100001, "kale", 10, bakery);
        ingredient(100002, "rye", 10, twin2);

        frmIngrDetail* d = open("edit", 100001);
        EXPECT_EQ(locations(d)->currentData().toInt(), bakery);
        type(d, "txtCalories", "12");
        // Leaving the location box on the way takes the entry shown.
        locations(d)->setFocus(Qt::OtherFocusReason);
        child<QLineEdit>(d, "txtName")->setFocus(Qt::OtherFocusReason);
        settle();
        save(d);
        EXPECT_EQ(stored(100001, "Grouping").toInt(), bakery);

        child<QToolButton>(d, "cmdNext")->click();
        settle();
        EXPECT_EQ(locations(d)->currentData().toInt(), twin2);
        // The other of the two picked from the list, then the box left.
        const int first = locations(d)->findData(qint64(twin));
        locations(d)->setCurrentIndex(first);
        Q_EMIT locations(d)->activated(first);
        locations(d)->setFocus(Qt::OtherFocusReason);
        child<QLineEdit>(d, "txtName")->setFocus(Qt::OtherFocusReason);
        settle();
        EXPECT_EQ(locations(d)->currentData().toInt(), twin);
        save(d);
        EXPECT_EQ(stored(100002, "Grouping").toInt(), twin);
        delete d;
        settle();
    }
}

// A value another program stored where a number belongs shows empty and is
// saved back as it was; no calculation takes it for 0.
TEST_F(IngrValuesTest, AValueThatIsNotANumberIsShownEmptyAndKept)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("DELETE FROM Ingredients");
        ingredient(100001, "salt", 0);
        exec("UPDATE Ingredients SET Sodium='38,758', Cup_1='heavy', TotalFat='lots', Protein=5 "
             "WHERE IngredientID=100001");
        ui->messages.clear();

        frmIngrDetail* d = open("edit", 100001);
        for (const char* box : {"txtSodium", "txtCup_1", "txtTotalFat"})
            EXPECT_EQ(child<QLineEdit>(d, box)->text(), "") << box;
        // Calories cannot be counted from a fat that cannot be read.
        child<QPushButton>(d, "cmdRecalculate")->click();
        settle();
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt,
                  "Calories cannot be calculated: the stored Total Fat (g) is not a number. Type it, or clear it.");
        EXPECT_EQ(child<QLineEdit>(d, "txtCalories")->text(), "0");

        // A name change, then a nutrient change (the blanks filled with 0):
        // the values that are not numbers stay as stored.
        type(d, "txtName", "sea salt");
        save(d);
        type(d, "txtIron", "1");
        type(d, "txtCarbo", "2");
        save(d);
        EXPECT_EQ(stored(100001, "Name").toString(), "sea salt");
        EXPECT_EQ(stored(100001, "Sodium").toString(), "38,758");
        EXPECT_EQ(stored(100001, "Cup_1").toString(), "heavy");
        EXPECT_EQ(stored(100001, "TotalFat").toString(), "lots");
        EXPECT_EQ(scalar("SELECT typeof(Sodium) FROM Ingredients WHERE IngredientID=100001").toString(), "text");
        EXPECT_DOUBLE_EQ(stored(100001, "Calories").toDouble(), 0);   // not counted with the fat as 0
        EXPECT_DOUBLE_EQ(stored(100001, "Iron").toDouble(), 1);

        // Typed over, it is a number like any other.
        type(d, "txtSodium", "38");
        save(d);
        EXPECT_DOUBLE_EQ(stored(100001, "Sodium").toDouble(), 38);
        delete d;
        settle();
    }
}

// A stored text longer than its box is shown and saved whole; the box limits
// typing only.
TEST_F(IngrValuesTest, AStoredTextLongerThanItsBoxIsKeptWhole)
{
    const QString longName = QString("very long name ").repeated(8).trimmed();   // 119 characters
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("DELETE FROM Ingredients");
        ingredient(100001, "x");
        exec("UPDATE Ingredients SET Name=?, Cup_1=236.588 WHERE IngredientID=100001", {longName});

        frmIngrDetail* d = open("edit", 100001);
        const bool german = locale.language() == QLocale::German;
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), longName);
        EXPECT_EQ(child<QLineEdit>(d, "txtCup_1")->text(), german ? "236,588" : "236.588");
        type(d, "txtCalories", "15");
        save(d);
        EXPECT_EQ(stored(100001, "Name").toString(), longName);
        EXPECT_DOUBLE_EQ(stored(100001, "Cup_1").toDouble(), 236.588);

        // Typing stops at the limit: five characters in the cup box.
        QLineEdit* cup = type(d, "txtCup_1", "1234567");
        EXPECT_EQ(cup->text(), "12345");
        delete d;
        settle();
    }
}

} // namespace
