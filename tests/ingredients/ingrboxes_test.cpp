// What the ingredient editor's boxes hold and say: pasted line breaks become
// blanks, Edit > Cut, Copy and Paste opened from the keys act on the
// selection, a location gone through Preferences is said at the save, a value
// that could not be read is marked, and an ingredient that is gone closes the
// editor. Message boxes shown as real windows.

#include "ingrtest.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>

namespace {

class IngrBoxesTest : public IngredientWindowTest {
protected:
    static void save(QWidget* d)
    {
        child<QAction>(d, "mnuSave")->trigger();
        settle();
    }
    QVariant stored(int id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=?").arg(column), {id});
    }
    static void paste(QLineEdit* box, const QString& clip)
    {
        QApplication::clipboard()->setText(clip);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    }
    static bool marked(QWidget* d, const char* box)
    {
        auto* mark = d->findChild<QLabel*>(QLatin1String(box) + QStringLiteral("Unread"));
        return mark && mark->isVisibleTo(d) && mark->text() == QStringLiteral("could not be read");
    }
};

} // namespace

TEST_F(IngrBoxesTest, PastedLineBreaksAndTabsAreStoredAsTheBoxShowsThem)
{
    const struct {
        const char* clip;
        const char* name;
    } cases[] = {
        {"Kohlrabi\n", "Kohlrabi"},
        {"Kohlrabi\r\n", "Kohlrabi"},
        {"Line one\nLine two\r\nLine three", "Line one Line two Line three"},
        {"\tKohl\t\trabi\t", "Kohl rabi"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        frmIngrDetail* d = openEditor("new", 0);
        paste(child<QLineEdit>(d, "txtName"), c.clip);
        paste(child<QLineEdit>(d, "txtPluralName"), c.clip);
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), c.name);
        save(d);
        ASSERT_FALSE(d->bDirty);
        EXPECT_EQ(stored(d->plEditID, "Name").toString(), c.name);
        EXPECT_EQ(stored(d->plEditID, "PluralName").toString(), c.name);
        delete d;
        settle();
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

// A name another program stored with a line break shows and stays so; what
// the cook types beside it is all that changes.
TEST_F(IngrBoxesTest, AStoredLineBreakIsKept)
{
    ingredient(100001, "Old\nName");
    frmIngrDetail* d = openEditor("edit", 100001);
    auto* name = child<QLineEdit>(d, "txtName");
    EXPECT_EQ(name->text(), "Old\nName");
    type(d, "txtSodium", "5");
    save(d);
    EXPECT_EQ(stored(100001, "Name").toString(), "Old\nName");
    name->setFocus(Qt::OtherFocusReason);
    name->end(false);
    QApplication::clipboard()->setText("s\n");
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    save(d);
    EXPECT_EQ(stored(100001, "Name").toString(), "Old\nNames");
}

// Clipboard "7", Sodium "4" selected: Alt+E, P replaces it; Alt+E, C copies
// and Alt+E, T cuts the selection. The same in the lists' search boxes.
TEST_F(IngrBoxesTest, TheEditMenuOpenedFromTheKeysActsOnTheSelection)
{
    ingredient(100001, "kale");
    // Copied before the windows were activated: Paste is offered from the start.
    QApplication::clipboard()->setText("7");
    frmIngrList* list = openIngredientList();
    frmIngrDetail* d = openEditor("edit", 100001);
    auto viaMenu = [](QWidget* window, Qt::Key item) {
        QTest::keyClick(window, Qt::Key_E, Qt::AltModifier);
        settle();
        QWidget* menu = QApplication::activePopupWidget();
        ASSERT_TRUE(menu) << "Alt+E opened no menu";
        QTest::keyClick(menu, item);
        settle();
    };
    auto check = [&](QWidget* window, QLineEdit* box) {
        SCOPED_TRACE(window->objectName().toStdString());
        QApplication::clipboard()->setText("7");
        window->activateWindow();
        settle();
        box->setFocus(Qt::OtherFocusReason);
        box->setText("4");
        box->selectAll();
        viaMenu(window, Qt::Key_P);
        EXPECT_EQ(box->text(), "7");
        EXPECT_EQ(QApplication::focusWidget(), box);

        box->setText("123");
        box->setSelection(1, 1);
        viaMenu(window, Qt::Key_C);
        EXPECT_EQ(QApplication::clipboard()->text(), "2");
        EXPECT_EQ(box->selectedText(), "2");
        box->setSelection(0, 2);
        viaMenu(window, Qt::Key_T);
        EXPECT_EQ(box->text(), "3");
        EXPECT_EQ(QApplication::clipboard()->text(), "12");
    };
    check(d, child<QLineEdit>(d, "txtSodium"));
    d->bDirty = false;
    d->close();
    settle();
    check(list, child<QLineEdit>(list, "txtName"));
}

// Chosen, then deleted in Preferences before the save: said in the words of
// a deletion by another program, nothing stored; the next save stores Other.
TEST_F(IngrBoxesTest, AStoreLocationDeletedThroughPreferencesIsSaidAtTheSave)
{
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (60, 'Rooftop Garden', 42)");
    ingredient(100001, "kale");
    frmIngrDetail* d = openEditor("edit", 100001);
    auto* locations = child<QComboBox>(d, "Combo1");
    const int pick = locations->findData(60);
    ASSERT_GE(pick, 0);
    locations->setCurrentIndex(pick);
    Q_EMIT locations->activated(pick);
    ui->modalHandlers["frmOptions"] = [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("listSotreLoc");
        list->setCurrentItem(list->findItems("Rooftop Garden", Qt::MatchExactly).value(0));
        w->findChild<QPushButton*>("cmdSLDelete")->click();
        w->findChild<QPushButton*>("cmdOK")->click();
    };
    child<QAction>(d, "mnuPreferences")->trigger();
    settle();
    ui->messages.clear();
    save(d);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "The store location \"Rooftop Garden\" is no longer on file. The ingredient is shown under "
              "\"Other\": save again to store it there, or choose another location.");
    EXPECT_TRUE(d->bDirty);
    EXPECT_EQ(stored(100001, "Grouping").toInt(), 23);   // moved there by Preferences, not by this save
    EXPECT_EQ(stored(100001, "WhenUpdated").toString(), "200001010000");
    save(d);
    EXPECT_FALSE(d->bDirty);
    EXPECT_EQ(stored(100001, "Grouping").toInt(), 23);
    EXPECT_EQ(ui->messages.size(), 1);
}

// A stored value that is not a number shows empty with "could not be read"
// beside it, unlike a blank one; typing a value takes the mark away, and a
// save of another box leaves the value as stored.
TEST_F(IngrBoxesTest, AValueThatCouldNotBeReadIsMarked)
{
    ingredient(100001, "kale");
    exec("UPDATE Ingredients SET Sodium='many', Iron=NULL, Grouping='aisle 5' WHERE IngredientID=100001");
    frmIngrDetail* d = openEditor("edit", 100001);
    EXPECT_EQ(child<QLineEdit>(d, "txtSodium")->text(), "");
    EXPECT_TRUE(marked(d, "txtSodium"));
    EXPECT_FALSE(marked(d, "txtIron"));
    EXPECT_FALSE(marked(d, "txtCalories"));
    EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentText(), "");
    EXPECT_TRUE(marked(d, "Combo1"));

    type(d, "txtCalories", "30");
    save(d);
    EXPECT_EQ(stored(100001, "Sodium").toString(), "many");
    EXPECT_EQ(stored(100001, "Grouping").toString(), "aisle 5");
    EXPECT_TRUE(marked(d, "txtSodium"));
    type(d, "txtSodium", "5");
    EXPECT_FALSE(marked(d, "txtSodium"));
    save(d);
    EXPECT_DOUBLE_EQ(stored(100001, "Sodium").toDouble(), 5);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
}

// Opened on an ingredient another program removed: said, and the window
// closes; it never becomes a blank new ingredient that could be saved.
TEST_F(IngrBoxesTest, AnEditorOnAGoneIngredientSaysSoAndCloses)
{
    ingredient(100001, "kale");
    openIngredientDetail("edit", 100002, nullptr);
    settle();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The ingredient is no longer in the data file.");
    EXPECT_EQ(ui->messages[0].title, "Ingredient");
    EXPECT_EQ(ingrDetailWindow(), nullptr);
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 1);
}
