// The ingredient editor's serving size, nutrients and weights are figures
// that cannot be below zero: a sign typed is refused when the box is left and
// by every save, in words naming the box, with nothing written and no
// recalculation of the recipes. A negative that another program stored is
// shown, kept and counted until the cook types into its box.

#include "ingrtest.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

class IngrSignsTest : public IngredientWindowTest {
protected:
    void SetUp() override
    {
        IngredientWindowTest::SetUp();
        ingredient(100001, "broccoli", 34);
        ingredient(100002, "carrot", 41);
        exec("UPDATE Ingredients SET Iron=0.7, Sodium=40, VitaminA=20, Protein=3, Carbo=5 WHERE IngredientID=100001");
        // Two lines of it in one recipe, counted by the recalculation.
        recipe(1, "Broccoli soup", 6);
        uses(1, 100001, 2);
        uses(1, 100001, 1);
    }
    static QString refusal(const char* label, const QString& text)
    {
        return QStringLiteral("The %1 \"%2\" is not taken: it takes a figure of 0 or more, without a sign. "
                              "Correct it or clear it.")
            .arg(QLatin1String(label), text);
    }
};

struct Figure {
    const char* box;
    const char* column;
    const char* label;
    bool spanish;
    const char* text;
    std::optional<double> value;   // as stored; none: refused
};

const Figure kFigures[] = {
    {"txtUnitQuantity", "UnitQuantity", "Serving Size (g)", false, "-100", std::nullopt},
    {"txtVitaminA", "VitaminA", "Vitamin A (IU)", false, "-5", std::nullopt},
    {"txtProtein", "Protein", "Protein (g)", false, "-5", std::nullopt},   // calories follow it
    {"txtCup_1", "Cup_1", "1 cup", false, "+240", std::nullopt},
    {"txtSmall", "Small", "1 whole small", false, "-0", std::nullopt},
    {"txtSodium", "Sodium", "Sodium (mg)", true, "-12,5", std::nullopt},
    // Taken today and after.
    {"txtIron", "Iron", "Iron (mg)", false, "0", 0.0},
    {"txtUnitQuantity", "UnitQuantity", "Serving Size (g)", false, "12.5", 12.5},
    {"txtSodium", "Sodium", "Sodium (mg)", true, "12,5", 12.5},
};

struct SavePath {
    const char* name;
    std::function<void(QWidget*)> run;
    bool asks;   // "Save changes first?" comes first, answered Yes
};

const SavePath kSavePaths[] = {
    {"Ctrl+S", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier); }, false},
    {"OK", [](QWidget* d) { d->findChild<QToolButton*>("cmdOK")->click(); }, false},
    {"Save Record", [](QWidget* d) { d->findChild<QAction*>("mnuSave")->trigger(); }, false},
    {"Next", [](QWidget* d) { d->findChild<QToolButton*>("cmdNext")->click(); }, true},
    {"closing", [](QWidget* d) { d->close(); }, true},
};

} // namespace

TEST_F(IngrSignsTest, ASignTypedIsRefusedByEverySaveAndNothingIsWritten)
{
    for (const Figure& f : kFigures) {
        QLocale::setDefault(f.spanish ? QLocale(QLocale::Spanish, QLocale::Spain) : QLocale::c());
        for (const SavePath& path : kSavePaths) {
            SCOPED_TRACE(std::string(f.box) + " \"" + f.text + "\" " + (f.spanish ? "es_ES" : "C") + ", " + path.name);
            const QStringList before = dataFile();
            const int batchesBefore = batches();
            QPointer<frmIngrDetail> d = openEditor(QStringLiteral("edit"), 100001);
            QLineEdit* box = type(d, f.box, QString::fromUtf8(f.text));
            const int beeps = ui->beeps;
            tab(box);
            // Left with a beep and the focus kept, or taken.
            EXPECT_EQ(ui->beeps - beeps, f.value ? 0 : 1);
            EXPECT_EQ(QApplication::focusWidget() == box, !f.value);
            ui->messages.clear();
            ui->msgAnswers = {vbYes};
            path.run(d);
            settle();

            QStringList prompts;
            for (const auto& m : ui->messages)
                prompts << m.prompt;
            QStringList expected;
            if (path.asks)
                expected << QStringLiteral("Save changes first?");
            if (!f.value) {
                expected << refusal(f.label, QString::fromUtf8(f.text));
                EXPECT_EQ(dataFile(), before);
                EXPECT_EQ(batches(), batchesBefore);
                ASSERT_TRUE(d);
                EXPECT_TRUE(d->isVisible());
                EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "broccoli");
                EXPECT_EQ(box->text(), QString::fromUtf8(f.text));
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
            } else {
                EXPECT_DOUBLE_EQ(stored(f.column).toDouble(), *f.value);
                EXPECT_EQ(batches(), batchesBefore + 1);
            }
            EXPECT_EQ(prompts, expected);
            if (d) {
                d->bDirty = false;
                delete d.data();
                settle();
            }
            exec("UPDATE Ingredients SET Iron=0.7, Sodium=40, UnitQuantity=100 WHERE IngredientID=100001");
        }
    }
}

// Only another program writes a negative figure: the editor shows it, a save
// of another change keeps it, the recalculation counts it as it stands; a
// sign typed into its box is refused as any other.
TEST_F(IngrSignsTest, ANegativeOnFileIsShownKeptAndCountedUntilTypedInto)
{
    exec("UPDATE Ingredients SET VitaminA=-6, Cup_1=100, UnitQuantity=100 WHERE IngredientID=100001");
    frmIngrDetail* d = openEditor(QStringLiteral("edit"), 100001);
    QLineEdit* vitaminA = child<QLineEdit>(d, "txtVitaminA");
    EXPECT_EQ(vitaminA->text(), "-6");
    // Passing through the box is no typing.
    vitaminA->setFocus(Qt::OtherFocusReason);
    settle();
    const int beeps = ui->beeps;
    tab(vitaminA);
    EXPECT_EQ(ui->beeps, beeps);
    EXPECT_NE(QApplication::focusWidget(), vitaminA);

    type(d, "txtIron", "1");
    child<QToolButton>(d, "cmdOK")->click();
    settle();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_DOUBLE_EQ(stored("VitaminA").toDouble(), -6);
    EXPECT_DOUBLE_EQ(stored("Iron").toDouble(), 1);
    // Three cups of 100 g at -6 per 100 g, over 6 servings.
    EXPECT_DOUBLE_EQ(scalar("SELECT VitaminA FROM Recipes WHERE RecipeID=1").toDouble(), -3);

    // The recalculation's window had the focus.
    d->activateWindow();
    settle();
    const QStringList before = dataFile();
    type(d, "txtVitaminA", "-5");
    tab(vitaminA);
    EXPECT_EQ(QApplication::focusWidget(), vitaminA);
    child<QToolButton>(d, "cmdOK")->click();
    settle();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, refusal("Vitamin A (IU)", "-5"));
    EXPECT_EQ(dataFile(), before);

    type(d, "txtVitaminA", "6");
    child<QToolButton>(d, "cmdOK")->click();
    settle();
    EXPECT_DOUBLE_EQ(stored("VitaminA").toDouble(), 6);
    EXPECT_DOUBLE_EQ(scalar("SELECT VitaminA FROM Recipes WHERE RecipeID=1").toDouble(), 3);
}
