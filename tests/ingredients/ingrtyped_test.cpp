// The ingredient editor checks every number box typed in and not left, on
// every way out, whatever has the focus when the user answers the question
// (the message boxes here are real windows that take the focus): a refused
// text never reaches the file, and Cancel keeps the text as a change.

#include "windowfocus.h"
#include "ingrtest.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

#include <functional>
#include <optional>

namespace {

class IngrTypedTest : public IngredientWindowTest {
protected:
    void SetUp() override
    {
        IngredientWindowTest::SetUp();
        ingredient(100001, "broccoli", 34);
        ingredient(100002, "carrot", 41);
        exec("UPDATE Ingredients SET Iron=0.7, Protein=3, Carbo=5 WHERE IngredientID=100001");
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        IngredientWindowTest::TearDown();
    }
    frmIngrDetail* open() { return openEditor(QStringLiteral("edit"), 100001); }
    QVariant stored(const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=100001").arg(column));
    }
    QLocale saved;
};

struct Typed {
    const char* box;
    const char* column;
    bool german;
    const char* text;
    std::optional<double> value;   // what is stored; none: refused
    const char* label;
};

struct WayOut {
    const char* name;
    std::function<void(QWidget*)> run;
    bool closes;   // or goes to the next ingredient
};

TEST_F(IngrTypedTest, ARefusedNumberNeverReachesTheFileWhateverTheWayOut)
{
    const Typed typed[] = {
        {"txtIron", "Iron", false, "1,5", std::nullopt, "Iron (mg)"},
        {"txtIron", "Iron", true, "0.7", std::nullopt, "Iron (mg)"},
        {"txtCup_1", "Cup_1", false, "2,50", std::nullopt, "1 cup"},
        {"txtIron", "Iron", false, "1.5", 1.5, nullptr},
        {"txtIron", "Iron", true, "0,25", 0.25, nullptr},
    };
    const WayOut ways[] = {
        {"Esc", [](QWidget*) { keyWithText(QApplication::focusWidget(), Qt::Key_Escape); }, true},
        {"the close box", [](QWidget* d) { d->close(); }, true},
        {"Next", [](QWidget* d) { child<QToolButton>(d, "cmdNext")->click(); }, false},
        {"Cancel", [](QWidget* d) { child<QToolButton>(d, "cmdCancel")->click(); }, true},
    };
    for (const Typed& t : typed) {
        QLocale::setDefault(t.german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        for (const WayOut& way : ways) {
            for (int answer : {vbYes, vbNo, vbCancel}) {
                SCOPED_TRACE(std::string(t.box) + " \"" + t.text + "\" " + (t.german ? "de_DE" : "C") + ", "
                             + way.name + ", answer " + std::to_string(answer));
                exec("UPDATE Ingredients SET Iron=0.7, Cup_1=100 WHERE IngredientID=100001");
                const double before = stored(t.column).toDouble();
                QPointer<frmIngrDetail> d = open();
                QLineEdit* box = type(d, t.box, QString::fromUtf8(t.text));
                ui->messages.clear();
                ui->msgAnswers = {answer};
                way.run(d);
                settle();

                ASSERT_FALSE(ui->messages.isEmpty());
                EXPECT_EQ(ui->messages[0].prompt, "Save changes first?");
                const bool saved = answer == vbYes && t.value;
                EXPECT_DOUBLE_EQ(stored(t.column).toDouble(), saved ? *t.value : before);
                const bool refusedNow = answer == vbYes && !t.value;
                if (refusedNow) {
                    ASSERT_EQ(ui->messages.size(), 2);
                    EXPECT_EQ(ui->messages[1].prompt, QStringLiteral("The %1 \"%2\" is not a number: correct it or "
                                                                     "clear it.").arg(t.label, t.text));
                    EXPECT_EQ(ui->messages[1].title, "Ingredient - Zestrel");
                } else {
                    EXPECT_EQ(ui->messages.size(), 1);
                }
                if (refusedNow || answer == vbCancel) {
                    // On the record, the text as typed, the focus back in its box.
                    ASSERT_TRUE(d);
                    EXPECT_TRUE(d->isVisible());
                    EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "broccoli");
                    EXPECT_EQ(box->text(), t.text);
                    EXPECT_EQ(QApplication::focusWidget(), box);
                    EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
                } else if (way.closes) {
                    EXPECT_FALSE(d);
                } else {
                    EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "carrot");
                }
                if (answer == vbCancel) {
                    // The text kept is a change: Save takes it or says why not.
                    ui->messages.clear();
                    child<QToolButton>(d, "cmdOK")->click();
                    settle();
                    EXPECT_DOUBLE_EQ(stored(t.column).toDouble(), t.value ? *t.value : before);
                    EXPECT_EQ(ui->messages.size(), t.value ? 0 : 1);
                    EXPECT_EQ(d->bDirty, !t.value);
                }
                if (d) {
                    d->bDirty = false;
                    delete d.data();
                    settle();
                }
            }
        }
    }
}

// Text pasted into several boxes without leaving them: each is checked in
// tab order and the first refusal stops the save; an accepted macronutrient
// counts in the calories before they are written.
TEST_F(IngrTypedTest, EveryTypedBoxIsCheckedInTabOrderAndCaloriesFollow)
{
    frmIngrDetail* d = open();
    auto paste = [d](const char* name, const QString& text) {
        auto* box = child<QLineEdit>(d, name);
        box->selectAll();
        box->insert(text);
        return box;
    };
    child<QLineEdit>(d, "txtName")->setFocus(Qt::OtherFocusReason);
    paste("txtTotalFat", "2");
    QLineEdit* iron = paste("txtIron", "1,5");
    QLineEdit* sodium = paste("txtSodium", "12x");
    auto closeSaying = [&](int messages) {
        ui->messages.clear();
        ui->msgAnswers = {vbYes};
        d->close();
        settle();
        EXPECT_EQ(ui->messages.size(), messages);
        return ui->messages.size() > 1 ? ui->messages[1].prompt : QString();
    };

    EXPECT_EQ(closeSaying(2), "The Sodium (mg) \"12x\" is not a number: correct it or clear it.");
    EXPECT_EQ(ui->beeps, 0);   // said in words instead
    EXPECT_EQ(QApplication::focusWidget(), sodium);
    EXPECT_DOUBLE_EQ(stored("Calories").toDouble(), 34);
    EXPECT_DOUBLE_EQ(stored("TotalFat").toDouble(), 0);

    paste("txtSodium", "12");
    EXPECT_EQ(closeSaying(2), "The Iron (mg) \"1,5\" is not a number: correct it or clear it.");
    EXPECT_EQ(QApplication::focusWidget(), iron);
    EXPECT_DOUBLE_EQ(stored("Sodium").toDouble(), 0);

    paste("txtIron", "2");
    QPointer<frmIngrDetail> guard(d);
    closeSaying(1);
    EXPECT_FALSE(guard);
    EXPECT_DOUBLE_EQ(stored("TotalFat").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stored("Sodium").toDouble(), 12);
    EXPECT_DOUBLE_EQ(stored("Iron").toDouble(), 2);
    EXPECT_DOUBLE_EQ(stored("Calories").toDouble(), 4 * 5 + 4 * 3 + 9 * 2);
}

// A store location typed and not left: Cancel keeps it as a change that Save
// stores; a name that matches no location stops the save.
TEST_F(IngrTypedTest, ATypedStoreLocationIsCheckedByTheSave)
{
    const int dairy = scalar("SELECT StoreSectionID FROM StoreSections WHERE StoreSectionID <> 23 "
                             "ORDER BY SectionName").toInt();
    const QString dairyName = scalar("SELECT SectionName FROM StoreSections WHERE StoreSectionID=?", {dairy})
                                  .toString();
    frmIngrDetail* d = open();
    auto* combo = child<QComboBox>(d, "Combo1");
    combo->setFocus(Qt::OtherFocusReason);
    combo->lineEdit()->selectAll();
    for (QChar c : dairyName.toLower())
        keyWithText(combo->lineEdit(), c.toUpper().unicode(), QString(c));
    ui->msgAnswers = {vbCancel};
    keyWithText(combo->lineEdit(), Qt::Key_Escape);
    settle();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
    child<QToolButton>(d, "cmdOK")->click();
    settle();
    EXPECT_EQ(stored("Grouping").toInt(), dairy);

    combo->setFocus(Qt::OtherFocusReason);
    combo->lineEdit()->selectAll();
    for (QChar c : QStringLiteral("zz"))
        keyWithText(combo->lineEdit(), c.toUpper().unicode(), QString(c));
    ui->messages.clear();
    ui->msgAnswers = {vbYes, vbRetry};
    d->close();
    settle();
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "Unrecognized location specified!");
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(combo->currentText(), "zz");
    EXPECT_EQ(stored("Grouping").toInt(), dairy);
}

} // namespace

namespace {

// The first key typed into Store Location is a change, as in every other box:
// Save is offered and Print is not before the box is left; Save then stores
// the location the type-ahead completed.
TEST_F(IngrTypedTest, AKeyInTheStoreLocationIsAChangeAtOnce)
{
    const int dairy = scalar("SELECT StoreSectionID FROM StoreSections WHERE SectionName='Dairy'").toInt();
    frmIngrDetail* d = open();
    auto offered = [d](const char* name) {
        if (auto* b = d->findChild<QToolButton*>(QLatin1String(name)))
            return b->isEnabled();
        return d->findChild<QAction*>(QLatin1String(name))->isEnabled();
    };
    EXPECT_FALSE(offered("cmdOK"));
    EXPECT_TRUE(offered("cmdPrint"));
    auto* combo = child<QComboBox>(d, "Combo1");
    combo->setFocus(Qt::OtherFocusReason);
    combo->lineEdit()->selectAll();
    for (QChar c : QStringLiteral("Dai")) {
        keyWithText(combo->lineEdit(), c.toUpper().unicode(), QString(c));
        for (const char* save : {"cmdOK", "mnuSave"})
            EXPECT_TRUE(offered(save)) << save << " after " << QString(c).toStdString();
        for (const char* print : {"cmdPrint", "mnuPrint"})
            EXPECT_FALSE(offered(print)) << print << " after " << QString(c).toStdString();
    }
    EXPECT_EQ(combo->currentText(), "Dairy");
    EXPECT_TRUE(combo->hasFocus());   // not left: the save takes it
    child<QAction>(d, "mnuSave")->trigger();
    settle();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stored("Grouping").toInt(), dairy);
    EXPECT_FALSE(offered("cmdOK"));
    EXPECT_TRUE(offered("cmdPrint"));
}

} // namespace
