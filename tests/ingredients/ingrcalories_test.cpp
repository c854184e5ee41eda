// The ingredient editor works Calories out only from macronutrient texts the
// figure rule takes: a refused text ("-5", "5g") is never read by its leading
// number, Calories keep what they show and the Calculate Calories button
// names the box. A sum below 0, which only a value another program stored
// can give, is said and never written.

#include "ingrtest.h"

#include "platform/msgbox.h"

#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

class IngrCaloriesTest : public IngredientWindowTest {
protected:
    void SetUp() override
    {
        IngredientWindowTest::SetUp();
        ingredient(100001, "salt", 0);
        // Counted by the recipes that use it once saved.
        recipe(1, "Marinara Sauce", 4);
        uses(1, 100001, 1);
    }
    QStringList prompts() const
    {
        QStringList p;
        for (const auto& m : ui->messages)
            p << m.prompt;
        return p;
    }
    static void save() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }
};

} // namespace

// Calories "250" typed from a label, then Protein typed and left: a figure is
// counted, a refused text leaves Calories alone until it is cleared, and the
// save stores what Calories show.
TEST_F(IngrCaloriesTest, CaloriesCountOnlyMacronutrientsTheFigureRuleTakes)
{
    struct Case {
        const char* locale;
        const char* protein;
        const char* calories;   // shown once Protein is left
        const char* why;        // how the button names a refused text; empty: taken
    };
    const char* const sign = "is not taken: it takes a figure of 0 or more, without a sign. Correct it or clear it.";
    const char* const word = "is not a number: correct it or clear it.";
    const Case cases[] = {
        {"en_US", "5", "20", ""},
        {"nl_NL", "2,5", "10", ""},
        {"nl_NL", "-5", "250", sign},
        {"nl_NL", "5g", "250", word},
        {"sv_SE", "-50", "250", sign},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.protein + "\"");
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        const bool refused = *c.why;
        const QString text = QString::fromUtf8(c.protein);
        QPointer<frmIngrDetail> d = openEditor(QStringLiteral("edit"), 100001);
        tab(type(d, "txtCalories", "250"));
        QLineEdit* protein = type(d, "txtProtein", text);
        const int beeps = ui->beeps;
        tab(protein);
        QLineEdit* calories = child<QLineEdit>(d, "txtCalories");
        EXPECT_EQ(calories->text(), QLatin1String(c.calories));
        EXPECT_EQ(ui->beeps - beeps, refused ? 1 : 0);
        EXPECT_EQ(QApplication::focusWidget() == protein, refused);

        ui->messages.clear();
        child<QPushButton>(d, "cmdRecalculate")->click();
        settle();
        EXPECT_EQ(calories->text(), QLatin1String(c.calories));
        if (refused) {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("Calories cannot be calculated: the Protein (g) \"%1\" %2")
                                                 .arg(text, QLatin1String(c.why))});
            // Saved with the text still there: refused, nothing written.
            const QStringList before = dataFile();
            ui->messages.clear();
            protein->setFocus();
            save();
            settle();
            EXPECT_EQ(prompts(), QStringList{QStringLiteral("The Protein (g) \"%1\" %2").arg(text, QLatin1String(c.why))});
            EXPECT_EQ(dataFile(), before);
            EXPECT_EQ(batches(), 0);
            EXPECT_EQ(calories->text(), "250");
        } else {
            EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
        }

        // Cleared: no macronutrient, so Calories stay as they are.
        d->activateWindow();
        settle();
        protein->setFocus();
        protein->selectAll();
        keyWithText(protein, Qt::Key_Delete);
        tab(protein);
        EXPECT_EQ(calories->text(), QLatin1String(c.calories));
        ui->messages.clear();
        save();
        settle();
        EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
        EXPECT_DOUBLE_EQ(stored("Calories").toDouble(), refused ? 250 : QLocale().toDouble(QLatin1String(c.calories)));
        EXPECT_DOUBLE_EQ(stored("Protein").toDouble(), 0);
        EXPECT_EQ(batches(), 1);

        delete d.data();
        settle();
        ui->modalsShown.clear();
        exec("UPDATE Ingredients SET Calories=0, Protein=0 WHERE IngredientID=100001");
    }
}

// Protein -5 on file, written by another program, and Total Fat typed: the
// sum -11 is said by its value at the box, at the button and at a save, and
// Calories never take it; the save that meets it writes nothing.
TEST_F(IngrCaloriesTest, ASumBelowZeroIsSaidAndNeverWritten)
{
    exec("UPDATE Ingredients SET Protein=-5, Calories=10 WHERE IngredientID=100001");
    const QString belowZero = QStringLiteral("Calories come to -11, below 0, and Calories take a figure of 0 or more. "
                                             "Check Total Fat, Total Carbohydrates, Protein and Alcohol.");
    QPointer<frmIngrDetail> d = openEditor(QStringLiteral("edit"), 100001);
    QLineEdit* calories = child<QLineEdit>(d, "txtCalories");
    const QStringList before = dataFile();

    // At the save, Total Fat still being typed.
    type(d, "txtTotalFat", "1");
    save();
    settle();
    EXPECT_EQ(prompts(), QStringList{belowZero});
    EXPECT_EQ(dataFile(), before);
    EXPECT_EQ(batches(), 0);
    EXPECT_EQ(calories->text(), "10");

    // At the box: said, and the box is left, as only Protein can mend it.
    d->activateWindow();
    settle();
    ui->messages.clear();
    QLineEdit* fat = type(d, "txtTotalFat", "1");
    tab(fat);
    EXPECT_EQ(prompts(), QStringList{belowZero});
    EXPECT_NE(QApplication::focusWidget(), fat);
    ui->messages.clear();
    child<QPushButton>(d, "cmdRecalculate")->click();
    settle();
    EXPECT_EQ(prompts(), QStringList{belowZero});
    EXPECT_EQ(calories->text(), "10");

    // Protein typed as a figure: counted.
    d->activateWindow();
    settle();
    ui->messages.clear();
    tab(type(d, "txtProtein", "5"));
    EXPECT_EQ(calories->text(), "29");
    save();
    settle();
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
    EXPECT_DOUBLE_EQ(stored("Calories").toDouble(), 29);
    EXPECT_DOUBLE_EQ(stored("Protein").toDouble(), 5);
}
