// In a locale that groups thousands with a no-break space, a figure typed
// with an ordinary space is taken by the ingredient editor's boxes and the
// bill's charge cells, as the program shows it; no grouping stays refused.

#include "../ingredients/ingrtest.h"
#include "../menus/plannerfixture.h"
#include "numbercases.h"

#include "data/localenumber.h"

#include <QLocale>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// One string the user types and the number it must be read as; an empty value means the entry must
// be refused.
struct Typed {
    const char* text;
    std::optional<double> value;
};
// The cook's keys, and what no grouping of three is.
const Typed kTyped[] = {{"1 112", 1112}, {"1 250,00", 1250}, {"1 30,00", std::nullopt}};

// Switches the default QLocale to the French locale after the base set-up and restores it before
// the base teardown, so every window the test opens parses numbers with no-break-space grouping.
class FrenchIngredientTest : public IngredientWindowTest {
protected:
    void SetUp() override
    {
        IngredientWindowTest::SetUp();
        QLocale::setDefault(frenchLocale());
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        IngredientWindowTest::TearDown();
    }
    // Default-constructed when the fixture is built, before SetUp, so it holds the default locale
    // that was in force beforehand.
    QLocale saved;
};

class FrenchBillTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        QLocale::setDefault(frenchLocale());
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        PlannerTest::TearDown();
    }
    QLocale saved;
};

} // namespace

// For an accepted entry, leaving the box moves the focus on without a beep and OK saves the
// number. A refused entry keeps the focus in the box, beeps once and keeps its text.
TEST_F(FrenchIngredientTest, VitaminATypedWithASpaceIsTakenAndSaved)
{
    ingredient(100001, "beans");
    for (const Typed& t : kTyped) {
        SCOPED_TRACE(t.text);
        frmIngrDetail* d = openEditor(QStringLiteral("edit"), 100001);
        const int beeps = ui->beeps;
        QLineEdit* box = type(d, "txtVitaminA", QString::fromUtf8(t.text));
        child<QLineEdit>(d, "txtVitaminC")->setFocus();
        settle();
        // The focus stays in the box exactly when the entry is refused.
        EXPECT_EQ(QApplication::focusWidget() == box, !t.value.has_value());
        EXPECT_EQ(ui->beeps, beeps + (t.value ? 0 : 1));
        EXPECT_EQ(box->text(), QString::fromUtf8(t.text));
        if (!t.value) {
            // A valid value replaces the refused one, so the editor can be closed without refusing
            // again.
            box->setText(QStringLiteral("0"));
            d->close();
            continue;
        }
        child<QToolButton>(d, "cmdOK")->click();
        settle();
        EXPECT_DOUBLE_EQ(scalar("SELECT VitaminA FROM Ingredients WHERE IngredientID=100001").toDouble(), *t.value);
        d->close();
        settle();
    }
}

TEST_F(FrenchBillTest, ChargeTypedWithASpaceIsTaken)
{
    const qint64 menu = addMenu(ann, QDate::currentDate());
    frmMenu* w = openMenu(menu);
    // Index 2 is the tab that holds the billing grid.
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    auto* grid = w->findChild<QTableWidget*>("msfgBilling");
    auto* editor = w->findChild<QLineEdit*>("txtBilling");
    ASSERT_TRUE(grid && editor);
    for (const Typed& t : kTyped) {
        SCOPED_TRACE(t.text);
        grid->setCurrentCell(0, 1);
        // setCurrentCell does not emit cellClicked, so the signal is sent by hand to open
        // txtBilling on row 0, column 1.
        Q_EMIT grid->cellClicked(0, 1);
        const QString before = grid->item(0, 1)->text();
        const int beeps = ui->beeps;
        editor->selectAll();
        // The text is typed key by key, so the space reaches the editor's own key handling; Tab
        // then commits it.
        QTest::keyClicks(editor, QString::fromUtf8(t.text));
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
        if (t.value) {
            // An accepted charge shows formatted in the cell and in the subtotal, with no beep.
            EXPECT_EQ(grid->item(0, 1)->text(), formatMoney(*t.value));
            EXPECT_EQ(child<QLineEdit>(w, "txtSubTotal")->text(), formatMoney(*t.value));
            EXPECT_EQ(ui->beeps, beeps);
        } else {
            EXPECT_EQ(grid->item(0, 1)->text(), before);
            EXPECT_EQ(editor->text(), QString::fromUtf8(t.text));
            EXPECT_EQ(QApplication::focusWidget(), editor);
            EXPECT_EQ(ui->beeps, beeps + 1);
            // The previous value is put back and committed, so the next case starts from a closed
            // editor.
            editor->setText(before);
            QTest::keyClick(editor, Qt::Key_Tab);
        }
    }
    w->setChanged(false);
    delete w;
}
