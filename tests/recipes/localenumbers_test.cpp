// The recipe boxes read typed numbers by the one number rule in the user's
// locale: the cost, the servings, the nutrients, the costing calculator's
// cells and the advanced search's amount. What is read is what is saved.

#include "recipetestenv.h"

#include "data/valuerules.h"

#include "data/money.h"
#include "data/rounding.h"
#include "numbercases.h"
#include "waits.h"
#include "recipes/frmAdvSearchRecipe.h"
#include "recipes/recipenutrition.h"

#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <tuple>

namespace {

class RecipeNumbersTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addRecipe(100001, "Apple Cake", 4, 1, 0, 0, 12.5);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
    }
    // Each test sets the default locale per case, so the locale captured at construction is
    // restored before the base tears down; without it the next test would run in the last locale
    // of the loop.
    void TearDown() override
    {
        QLocale::setDefault(saved);
        RecipeEditorTest::TearDown();
    }
    // Reads one column of recipe 100001 straight from the database as a double; the name is
    // spliced into the SQL text, so only column names are passed.
    double stored(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Recipes WHERE RecipeID=100001").arg(QLatin1String(column))).toDouble();
    }
    // Default-constructed, it holds the default locale as it was when the fixture was built,
    // before any test called setDefault.
    QLocale saved;
};

TEST_F(RecipeNumbersTest, CostAndServingsFollowTheRuleInEveryLocale)
{
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        // The cost on file is put back to 12.5 for each locale, so the box opens showing the same
        // amount whatever the previous locale's cases saved.
        exec("UPDATE Recipes SET Cost=12.5 WHERE RecipeID=100001");
        open("edit", 100001);
        EXPECT_EQ(box("txtCost")->text(), formatMoney(12.5));
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            // The value the rule reads from this text in this locale, or none; every expectation
            // below branches on it.
            const std::optional<double> v = l.expected(t);
            const QString typed = QString::fromUtf8(t.text);

            // The cost: taken, or kept as typed with the focus, Cost per
            // Serving following only a cost taken.
            w<QTabWidget>("SSTab1")->setCurrentIndex(1);
            QLineEdit* cost = box("txtCost");
            // Taken before typing, so a refused cost can be shown to leave Cost per Serving as it
            // was.
            const QString perServing = box("txtCostPerServing")->text();
            cost->setFocus();
            cost->setText(typed);
            // Moving the focus to the description is what makes the editor check the cost.
            clickOn(w<QPlainTextEdit>("txtDescription"));
            EXPECT_EQ(cost->text(), typed);
            EXPECT_EQ(focused() == cost, !v.has_value());
            // A taken cost over the 4 servings, rounded half to even at two places: 8.4 gives 8.4
            // / 4 = 2.1, shown as formatMoney(2.10).
            EXPECT_EQ(box("txtCostPerServing")->text(), v ? formatMoney(roundHalfEven(*v / 4, 2)) : perServing);
            if (v) {
                // Only a taken cost is saved, and the stored value is exactly the one the rule
                // read.
                editor->cmdOK_Click();
                EXPECT_DOUBLE_EQ(stored("Cost"), *v);
            } else {
                // A refused cost is replaced with a valid amount and left; the ASSERT ends the
                // whole test if the box still holds the focus, since every later case assumes it
                // is free.
                cost->setText(formatMoney(12.5));
                clickOn(w<QPlainTextEdit>("txtDescription"));
                ASSERT_NE(focused(), cost);
            }

            // The servings (four characters at most): a whole number of 0 or
            // more, or both boxes "0", with a beep for a text that is no number.
            if (typed.size() > 4)
                continue;
            // The servings boxes are on the first tab; texts longer than four characters were
            // skipped above because the box holds no more.
            w<QTabWidget>("SSTab1")->setCurrentIndex(0);
            QLineEdit* servings = box("txtServings_1");
            servings->setFocus();
            servings->setText(typed);
            // Beeps are counted from here, so only the one the leave makes is seen.
            const int beeps = ui->beeps;
            clickOn(box("txtTitle"));
            // Whole means a value with no fraction: 2.5 is read without a beep but is not whole,
            // so txtServings_0 shows "0" and the focus stays.
            const bool whole = v && *v == std::floor(*v);
            EXPECT_EQ(ui->beeps, beeps + (v ? 0 : 1));
            EXPECT_EQ(box("txtServings_0")->text(), whole ? typed : QStringLiteral("0"));
            EXPECT_EQ(focused() == servings, !whole);
            // Servings go back to 4 so the next case's Cost per Serving still divides by 4.
            servings->setFocus();
            servings->setText("4");
            clickOn(box("txtTitle"));
        }
        // The changed flag left by the cases is cleared before the editor is deleted; the next
        // locale opens a new editor.
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

// A nutrient copied from a label ("1200mg") is refused with a beep and kept
// for mending, and no save stores it; a number is stored as the rule reads it.
TEST_F(RecipeNumbersTest, NutrientBoxesStoreOnlyWhatTheRuleReads)
{
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        // Every nutrient starts at 7 on file, so a refused text can be checked to leave the stored
        // value where it was.
        exec("UPDATE Recipes SET Calories=7, TotalFat=7, SatFat=7, Cholesterol=7, Sodium=7, Carbo=7, Fiber=7, "
             "Sugars=7, Protein=7, VitaminA=7, VitaminC=7, Calcium=7, Iron=7, Alcohol=7 WHERE RecipeID=100001");
        open("edit", 100001);
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        // Each field pairs a nutrient box with the column it is saved to.
        for (const NutrientField& f : nutrientFields()) {
            QLineEdit* nutrient = box(f.field);
            for (const TypedNumber& t : kTypedNumbers) {
                SCOPED_TRACE(l.locale.name().toStdString() + " " + f.field + " " + t.text);
                const std::optional<double> v = l.expected(t);
                // Cut to the box's maximum length, as setText would cut it anyway, so the text
                // read back can be compared with it.
                const QString typed = QString::fromUtf8(t.text).left(nutrient->maxLength());
                // Read for each case, because an earlier taken number has already been stored.
                const double before = stored(f.column);
                nutrient->setFocus();
                nutrient->setText(typed);
                const int beeps = ui->beeps;
                // Leaving to the diet points box triggers the check of the nutrient.
                clickOn(box("txtDietPoints"));
                EXPECT_EQ(ui->beeps, beeps + (v ? 0 : 1));
                EXPECT_EQ(focused() == nutrient, !v.has_value());
                EXPECT_EQ(nutrient->text(), typed);
                // OK with the text still there: a refused one is not saved,
                // and OK says why.
                ui->messages.clear();
                editor->cmdOK_Click();
                QApplication::processEvents();
                // A taken number saves silently; a refused one gives exactly one message.
                EXPECT_EQ(ui->messages.size(), v ? 0 : 1);
                if (!v && !ui->messages.isEmpty())
                    EXPECT_TRUE(ui->messages[0].prompt.endsWith("\" is not a number: correct it or clear it."))
                        << ui->messages[0].prompt.toStdString();
                EXPECT_DOUBLE_EQ(stored(f.column), v ? *v : before);
                // The record stays changed after a refused save and is clean after a taken one.
                EXPECT_EQ(editor->recordChanged(), !v.has_value());
                EXPECT_EQ(focused() == nutrient, !v.has_value());
                if (!v) {
                    // The refused text is mended to 7 and saved, so the next case starts with a
                    // clean record and a free focus.
                    nutrient->setText(QStringLiteral("7"));
                    clickOn(box("txtDietPoints"));
                    editor->cmdOK_Click();
                }
            }
        }
        // An emptied box is stored as 0.
        box("txtSodium")->setText(QString());
        clickOn(box("txtDietPoints"));
        editor->cmdOK_Click();
        EXPECT_DOUBLE_EQ(stored("Sodium"), 0);
        EXPECT_FALSE(editor->recordChanged());
        delete editor.data();
    }
}

// The exchanges and diet points: what the rule does not read is kept with
// the focus, and a save says so and stores nothing; emptied, a box becomes
// "0.0" or "0", and that is what is stored.
TEST_F(RecipeNumbersTest, ExchangeAndDietPointBoxesStoreOnlyWhatTheRuleReads)
{
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        open("edit", 100001);
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        // An emptied exchange box turns into zero with one decimal in the locale's separator,
        // "0,0" for the German locale.
        const QString zero = l.german ? QStringLiteral("0,0") : QStringLiteral("0.0");
        // Each tuple names the box, its column, and the text an emptied box turns into.
        for (const auto& [field, column, fallback] : {std::tuple{"txtExMeats", "ExMeats", zero},
                                                      std::tuple{"txtDietPoints", "DietPoints", QStringLiteral("0")}}) {
            QLineEdit* target = box(field);
            for (const TypedNumber& t : kTypedNumbers) {
                SCOPED_TRACE(l.locale.name().toStdString() + " " + field + " " + t.text);
                const QString typed = QString::fromUtf8(t.text).left(target->maxLength());
                // Diet points take only a whole number of those.
                std::optional<double> v = l.expected(t);
                // For diet points the expected value is dropped whenever readDietPoints refuses
                // the text, even when the number rule reads it.
                if (qstrcmp(column, "DietPoints") == 0 && !valuerule::readDietPoints(typed))
                    v.reset();
                const double before = stored(column);
                target->setFocus();
                target->setText(typed);
                clickOn(box("txtSodium"));
                EXPECT_EQ(target->text(), typed);
                EXPECT_EQ(focused() == target, !v.has_value());
                ui->messages.clear();
                editor->cmdOK_Click();
                EXPECT_EQ(ui->messages.size(), v ? 0 : 1);
                // A refused text stores nothing, so the column keeps the value read before this
                // case.
                EXPECT_DOUBLE_EQ(stored(column), v ? *v : before);
                if (!v) {
                    // The answered message gives the editor back its activation a moment later.
                    ASSERT_TRUE(waits::until([this] { return editor->isActiveWindow(); }));
                    target->setFocus();
                    // Emptying and leaving shows the fallback, and saving that stores 0, which
                    // makes before 0 for later refused cases.
                    target->setText(QString());
                    clickOn(box("txtSodium"));
                    EXPECT_EQ(target->text(), fallback);
                    editor->cmdOK_Click();
                    EXPECT_DOUBLE_EQ(stored(column), 0);
                }
            }
        }
        delete editor.data();
    }
}

// In the German locale "8,40" is read as 8.4, Cost per Serving is 8.4 / 4 = 2.1 shown as "$2,10",
// and reopening shows the stored 8.4 as "$8,40".
TEST_F(RecipeNumbersTest, GermanCostIsSavedAtItsTypedSize)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    open("edit", 100001);
    w<QTabWidget>("SSTab1")->setCurrentIndex(1);
    box("txtCost")->setFocus();
    box("txtCost")->setText("8,40");
    clickOn(w<QPlainTextEdit>("txtDescription"));
    EXPECT_EQ(box("txtCostPerServing")->text(), "$2,10");
    editor->cmdOK_Click();
    EXPECT_DOUBLE_EQ(stored("Cost"), 8.4);
    delete editor.data();
    open("edit", 100001);
    EXPECT_EQ(box("txtCost")->text(), "$8,40");
}

TEST_F(RecipeNumbersTest, CalculatorCellsKeepARefusedTextAndTheFocus)
{
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        open("edit", 100001);
        w<QTabWidget>("SSTab1")->setCurrentIndex(1);
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            const std::optional<double> v = l.expected(t);
            const QString typed = QString::fromUtf8(t.text);
            // Set by the handler, which runs while the calculator is open; read after click()
            // returns.
            int beeps = 0;
            // The handler starts in txtEditAmount, types the text and presses Tab; a taken amount
            // makes the single line's total equal to it and OK closes with it.
            ui->modalHandlers["frmCostingCalculator"] = [&](QWidget* dlg) {
                dlg->activateWindow();
                QApplication::processEvents();
                auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
                ASSERT_EQ(QApplication::focusWidget(), ed);
                QTest::keyClicks(ed, typed);
                const int before = ui->beeps;
                QTest::keyClick(ed, Qt::Key_Tab);   // to the next line's cost, or refused
                QApplication::processEvents();
                beeps = ui->beeps - before;
                if (!v) {
                    EXPECT_EQ(QApplication::focusWidget(), ed);
                    EXPECT_EQ(ed->text(), typed);
                    EXPECT_EQ(dlg->findChild<QLineEdit*>("txtTotal")->text(), formatMoney(0));
                    // OK, clicked or by Enter, does not take it either and
                    // says so in words; the text stays for mending.
                    const QString said = QStringLiteral("Line 1 (Flour, sifted): the cost \"%1\" is not an amount. "
                                                        "Type an amount, or clear the cost.").arg(typed);
                    ui->messages.clear();
                    QTest::mouseClick(dlg->findChild<QToolButton*>("cmdOK"), Qt::LeftButton);
                    QApplication::processEvents();
                    EXPECT_TRUE(dlg->isVisible());
                    EXPECT_EQ(prompts(), QStringList{said});
                    EXPECT_EQ(ui->messages.value(0).title, "Recipe Costing Calculator");
                    EXPECT_EQ(QApplication::focusWidget(), ed);
                    QTest::keyClick(ed, Qt::Key_Return);
                    QApplication::processEvents();
                    EXPECT_EQ(prompts(), (QStringList{said, said}));
                    EXPECT_TRUE(dlg->isVisible());
                    EXPECT_EQ(ed->text(), typed);
                    return;   // closed by the test backend: cancelled
                }
                // With one line, the calculator's total is that line's cost.
                EXPECT_EQ(dlg->findChild<QLineEdit*>("txtTotal")->text(), formatMoney(*v));
                QTest::mouseClick(dlg->findChild<QToolButton*>("cmdOK"), Qt::LeftButton);
            };
            // The editor's cost is 1 before the calculator opens, so afterwards it shows the
            // calculator's total after OK and stays 1 after a cancel.
            box("txtCost")->setText(formatMoney(1));
            w<QPushButton>("cmdCostingCalculator")->click();
            EXPECT_EQ(beeps, v ? 0 : 1);
            EXPECT_EQ(box("txtCost")->text(), formatMoney(v ? *v : 1));
        }
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

// A new search dialog per case asks for Calories with the first comparison, which the expected
// clause shows as " <  ".
TEST_F(RecipeNumbersTest, AdvancedSearchAmountFollowsTheRuleInEveryLocale)
{
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            const std::optional<double> v = l.expected(t);
            // A fresh dialog per case, so no earlier amount or result carries over.
            frmAdvSearchRecipe dlg;
            dlg.show();
            auto* combo = dlg.findChild<QComboBox*>("DataComboParameter");
            combo->setCurrentIndex(combo->findText("Calories"));
            dlg.findChild<QComboBox*>("ComboComparison")->setCurrentIndex(0);
            dlg.findChild<QLineEdit*>("txtAmount")->setText(QString::fromUtf8(t.text));
            const int beeps = ui->beeps;
            dlg.findChild<QPushButton*>("cmdOK")->click();
            // bok is set only when the amount is read, and a refused amount beeps once.
            EXPECT_EQ(dlg.bok, v.has_value());
            EXPECT_EQ(ui->beeps, beeps + (v ? 0 : 1));
            // The amount goes into the clause with 15 significant digits, so 1234.5 appears as
            // "1234.5".
            if (v)
                EXPECT_TRUE(dlg.sWhereClause.contains(QStringLiteral(" <  %1 ").arg(QString::number(*v, 'g', 15))))
                    << dlg.sWhereClause.toStdString();
        }
    }
}

} // namespace
