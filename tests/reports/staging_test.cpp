// Staging tables the reports are printed from.

#include "reportfixture.h"

#include "reports/frmLabels.h"
#include "reports/reportdispatcher.h"
#include "reports/labelstaging.h"
#include "reports/menustaging.h"
#include "reports/recipestaging.h"
#include "reports/reportregistry.h"
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class StagingTest : public ReportTest {};

// The boxes and buttons of the label options.
struct Box {
    // Each control is looked up by name with ctl, which records a failure and leaves a null
    // pointer when a name is not found.
    explicit Box(QWidget* w)
        : txtSkipped(ctl<QLineEdit>(w, "txtSkipped")), txtRecipeAmount(ctl<QLineEdit>(w, "txtRecipeAmount")),
          txtTopMargin(ctl<QLineEdit>(w, "txtTopMargin")), txtBottomMargin(ctl<QLineEdit>(w, "txtBottomMargin")),
          txtLeftMargin(ctl<QLineEdit>(w, "txtLeftMargin")), txtRightMargin(ctl<QLineEdit>(w, "txtRightMargin")),
          opDefault(ctl<QRadioButton>(w, "opDefault")), opLargeFonts(ctl<QRadioButton>(w, "opLargeFonts")),
          opCompany(ctl<QRadioButton>(w, "opCompany"))
    {
    }
    QLineEdit *txtSkipped, *txtRecipeAmount, *txtTopMargin, *txtBottomMargin, *txtLeftMargin, *txtRightMargin;
    QRadioButton *opDefault, *opLargeFonts, *opCompany;
};

TEST_F(StagingTest, MenuSidesPairWithTheEntreeAboveThemInTheirOwnMenu)
{
    // A row for menu 999 is inserted first to show that the table is emptied before staging.
    exec("INSERT INTO rptMenu (MenuID, EntreeID, SideID) VALUES (999,1,1)");
    prepareMenuSides("100,101");
    // EntreeID and SideID hold Sequence values. In menu 100, sequences 2 and 3 follow entree 1,
    // and sequence 5 follows entree 4. Menu 101 has only an entree, so it adds nothing.
    EXPECT_EQ(rows("SELECT MenuID, EntreeID, SideID FROM rptMenu ORDER BY id"),
              QStringList({"100|1|2", "100|1|3", "100|4|5"}));

    // A later menu that starts with a side does not borrow an entree of the menu before.
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES (7,102,11,2,2,1,0,0)");
    prepareMenuSides("100,102");
    // Menu 102's side at sequence 7 has no entree before it in that menu, so its EntreeID is -1.
    EXPECT_EQ(rows("SELECT MenuID, EntreeID, SideID FROM rptMenu ORDER BY id").last(), "102|-1|7");

    // With no sides selected the table ends empty, so the earlier rows are cleared too.
    prepareMenuSides("101");   // entrees only
    EXPECT_TRUE(rows("SELECT * FROM rptMenu").isEmpty());
}

TEST_F(StagingTest, ProductionListScalesLinesAndExpandsSubRecipes)
{
    // A row for menu 999 is inserted first to show that the table is cleared.
    exec("INSERT INTO rptMenuProduction (MenuID, RecipeID) VALUES (999,1)");
    prepareProductionList("100");
    // Each line is scaled by the menu line's servings over the recipe's servings. Rice Pilaf for 2
    // on a line of 8 is x4, so 1/2 cup becomes 2; on the line of 2 it stays 1/2. Gravy's flour 2 x
    // 2 batches gives 4 "Flours", and beef 1/2 x 2 gives 1, singular "Beef".
    EXPECT_EQ(rows("SELECT MenuID, sequence, RecipeID, TextAmount, Amount, NewServings, UnitName, IngrName, ParentRecipe, Prep "
                   "FROM rptMenuProduction ORDER BY id"),
              QStringList({
                  // Pot Roast for 4 on a line of 8: 3/4 cup becomes 1 1/2, plural.
                  "100|1|10|1 1/2|1.5|8|cup(s)|Onions|<null>|sliced",
                  "100|1|10|2|2|8|RECIPE|Gravy|<null>|",
                  "100|2|11|2|2|8|cup(s)|Rice|<null>|<null>",
                  "100|4|11|1/2|0.5|2|cup(s)|Rice|<null>|<null>",
                  // Apple Pie has no ingredient lines: an empty line keeps its sheet.
                  "100|3|13|<null>|<null>|8|<null>|<null>|<null>|<null>",
                  "100|5|13|<null>|<null>|8|<null>|<null>|<null>|<null>",
                  // Gravy, two batches, after the recipe that uses it.
                  "100|1.5|12|4|4|2|cup(s)|Flours|(Used in Pot Roast)|",
                  "100|1.5|12|1|1|2|<null>|Beef|(Used in Pot Roast)|cubed",
              }));
}

TEST_F(StagingTest, ProductionListExpandsSubRecipesOneLevelOnly)
{
    // Gravy, a sub-recipe of Pot Roast, uses Rice Pilaf itself: that line is
    // printed with Gravy's lines and not expanded further.
    exec("INSERT INTO RecipeIngredients (ID, RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
         "Preparation, OrderID) VALUES (6,12,0,11,1,'1',57,'',3)");
    // Gravy's new line of 1 Rice Pilaf is doubled along with Gravy's other lines, to 2.
    prepareProductionList("100");
    EXPECT_EQ(rows("SELECT TextAmount, UnitName, IngrName, ParentRecipe FROM rptMenuProduction WHERE sequence = 1.5 "
                   "ORDER BY id"),
              QStringList({"4|cup(s)|Flours|(Used in Pot Roast)", "1|<null>|Beef|(Used in Pot Roast)",
                           "2|RECIPE|Rice Pilaf|(Used in Pot Roast)"}));
    // No line names Gravy as its parent, so nothing was expanded a second level.
    EXPECT_EQ(scalar("SELECT count(*) FROM rptMenuProduction WHERE ParentRecipe = '(Used in Gravy)'").toInt(), 0);
}

TEST_F(StagingTest, ScaledRecipeAsksForServingsUntilItCanTakeThemOrIsCancelled)
{
    // Servings are read whole, 1 to 9999, by the locale's number rule, a
    // fraction rounded half to even; a text it cannot take is refused in
    // words and the question asked again, never cut to its first characters.
    struct Case {
        const char* locale;
        QVariantList answers;   // an invalid answer cancels
        int servings;
    };
    // "2.5" and "3.5" round half to even, to 2 and 4. In it_IT "." groups digits, so "1.000" is
    // 1000 and "99.999" is 99999, which is out of range and refused.
    const Case cases[] = {
        {"en_US", {QVariant()}, -1},
        {"en_US", {"10"}, 10},
        {"en_US", {"2.5"}, 2},
        {"en_US", {"3.5"}, 4},
        {"en_US", {"9999"}, 9999},
        {"it_IT", {"1.000"}, 1000},
        {"it_IT", {"2,5"}, 2},
        {"en_US", {"12345", QVariant()}, -1},
        {"en_US", {"0", QVariant()}, -1},
        {"en_US", {"abc", "", "-3", "1e5", QVariant()}, -1},
        {"en_US", {"12345", "10"}, 10},
        {"it_IT", {"99.999", "1.000"}, 1000},
    };
    // The destructor restores the default locale even when an ASSERT leaves the test early.
    const struct LocaleKept {
        QLocale saved;
        ~LocaleKept() { QLocale::setDefault(saved); }
    } kept;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers.first().toString().toStdString() + " in " + c.locale);
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        // Each case starts from one row for recipe 999, so the count at the end shows whether the
        // table was rewritten.
        exec("DELETE FROM rptRecipeScaleIngredients");
        exec("INSERT INTO rptRecipeScaleIngredients (RecipeID) VALUES (999)");
        ui->messages.clear();
        ui->inputPrompts.clear();
        for (const QVariant& a : c.answers)
            ui->inputAnswers.push_back(a);
        // A cancel gives -1; otherwise the result is the servings that were taken.
        EXPECT_EQ(prepareScaledRecipe("10,12"), c.servings);
        // Every queued answer must be used up, which proves each refused answer led to the
        // question being asked again.
        EXPECT_TRUE(ui->inputAnswers.empty());
        // Each answer but the last was refused in words naming it; Cancel says nothing.
        const qsizetype refused = c.answers.size() - 1;
        ASSERT_EQ(ui->messages.size(), refused);
        for (qsizetype i = 0; i < refused; ++i) {
            EXPECT_TRUE(ui->messages[i].prompt.startsWith("\"" + c.answers[i].toString() + "\""))
                << ui->messages[i].prompt.toStdString();
            EXPECT_TRUE(ui->messages[i].prompt.contains("from 1 to 9999"));
        }
        // A refused or cancelled answer leaves the table as it was.
        EXPECT_EQ(scalar("SELECT count(*) FROM rptRecipeScaleIngredients WHERE RecipeID=999").toInt(), c.servings < 0 ? 1 : 0);
    }
    QLocale::setDefault(kept.saved);
    ui->inputAnswers.push_back("6");
    ASSERT_EQ(prepareScaledRecipe("10,12"), 6);
    EXPECT_EQ(ui->inputPrompts.first(), "Enter the serving amount the selected recipe(s) will be scaled to:");
    // 6 servings: Pot Roast (for 4) x 1.5, Gravy (for 1) x 6; lines interleave by OrderID.
    EXPECT_EQ(rows("SELECT RecipeID, TextAmount, Amount, UnitName, IngrName, Prep FROM rptRecipeScaleIngredients"),
              QStringList({"10|1 1/8|1.125|cup(s)|Onions|sliced", "12|12|12|cup(s)|Flours|",
                           "10|1 1/2|1.5|RECIPE|Gravy|", "12|3|3|<null>|Beefs|cubed"}));
}

TEST_F(StagingTest, CustomerLabelsThreeToARowInNameOrder)
{
    // An 'old' row shows that staging replaces the table's contents.
    exec("INSERT INTO CustLabels (Name1) VALUES ('old')");
    EXPECT_TRUE(prepareCustomerLabels(""));
    // Deleted customer 3 is left out, so Adams, Baker and Lee fill one row of three in last-name
    // order. Abe has no city or zip, so his address columns are NULL. Carl's NULL zip leaves only
    // "NY" in CSZ2.
    EXPECT_EQ(rows("SELECT Name1, Addr1, City1, CSZ1, Name2, CSZ2, Name3 FROM CustLabels"),
              QStringList({"Abe Adams|<null>|<null>|<null>|Carl Baker|NY|Ann Q Lee", }));

    // The deleted customer stays out even when the filter names it.
    EXPECT_TRUE(prepareCustomerLabels("customerid=1 or customerid=3"));
    // Only Ann remains, so Name2 is NULL: the row holds a single label.
    EXPECT_EQ(rows("SELECT Name1, City1, CSZ1, Name2 FROM CustLabels"),
              QStringList({"Ann Q Lee|Springfield|CA 90001|<null>"}));
}

TEST_F(StagingTest, RecipeLabelsSkipPositionsAndFillRowsLeftThenRight)
{
    // The handler checks the defaults before changing them. It skips one position, picks the
    // company layout, and types one margin with the inch mark and one without.
    answerLabels([](QWidget* w) {
        Box f(w);
        EXPECT_TRUE(f.txtRecipeAmount->isEnabled());
        EXPECT_EQ(f.txtRecipeAmount->text(), "4");
        f.txtSkipped->setText("1");
        f.opCompany->setChecked(true);
        f.txtTopMargin->setText("0.25\"");
        f.txtLeftMargin->setText("0.07");
    });
    // One skipped position plus four labels makes five places, two to a row. That gives three
    // rows: the first with its left empty and the last with its right empty.
    EXPECT_EQ(prepareRecipeLabels("10"), 3);
    EXPECT_EQ(rows("SELECT MenuID, RecipeName1, RecipeName2, ServiceDate FROM MenuLabels"),
              QStringList({"-1||Pot Roast|<null>", "-1|Pot Roast|Pot Roast|<null>", "-1|Pot Roast|<null>|<null>"}));
    // The margins go to all three storage-label layouts, in whole twips.
    for (const char* name : {"rptMenuLabels", "rptMenuLabels2", "rptMenuLabels3"}) {
        // 0.25 inch x 1440 = 360 twips; 0.07 x 1440 = 100.8, rounded to 101.
        EXPECT_EQ(reportLayout(name)->topMargin, 360);
        EXPECT_EQ(reportLayout(name)->leftMargin, 101);
    }
}

TEST_F(StagingTest, MenuLabelsFollowEachLinesCountWithTheServiceDate)
{
    // A row from no menu shows that staging replaces it.
    exec("INSERT INTO MenuLabels (MenuID, RecipeName1) VALUES (-1,'old')");
    answerLabels([](QWidget* w) {
        Box f(w);
        // For a menu the label count comes from each line, so the per-recipe box is disabled.
        EXPECT_FALSE(f.txtRecipeAmount->isEnabled());
        EXPECT_EQ(f.txtTopMargin->text(), "0.35\"");   // 500 twips of the design
    });
    EXPECT_EQ(prepareMenuLabels(100), 1);
    QStringList labels = rows("SELECT RecipeName1, ServiceDate, RecipeName2, servicedate2 FROM MenuLabels");
    // Pot Roast 2, Rice Pilaf 1, Apple Pie 0, Rice Pilaf 1, Apple Pie 1: five labels.
    ASSERT_EQ(labels.size(), 3);
    // The 'old' row is gone, and all three rows belong to menu 100.
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuLabels WHERE MenuID=100").toInt(), 3);
    EXPECT_TRUE(labels[2].endsWith("|<null>|<null>"));
    // Pot Roast comes first with menu 100's date. The box shows 500 twips (0.347 inch) rounded to
    // 0.35, and 0.35 x 1440 = 504 twips comes back as the layout's margin.
    EXPECT_TRUE(labels[0].startsWith("Pot Roast|2024-03-01"));
    // The design's 500 twips come back as 0.35 inch.
    EXPECT_EQ(reportLayout("rptMenuLabels")->topMargin, 504);

    // Cancel changes nothing.
    ui->modalHandlers.insert("frmLabels", [](QWidget* w) { ctl<QPushButton>(w, "cmdCancel")->click(); });
    // Cancel returns -1 and leaves menu 100's rows in place.
    EXPECT_EQ(prepareMenuLabels(101), -1);
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuLabels WHERE MenuID=100").toInt(), 3);
}

TEST_F(StagingTest, LabelOptionChecks)
{
    // The dialog is built directly rather than through a report, so validateBox can be called on
    // one box at a time.
    frmLabels dlg;
    Box f(&dlg);
    struct Case {
        QLineEdit* box;
        const char* text;
        bool accepted;
        int beeps;
        int messages;
    };
    // Margins from 0 to 0.75 are accepted, even with a trailing blank and inch mark. A number
    // outside that range gives "Invalid Margin Amount" without a beep, while text that is not a
    // number beeps silently. Skipped takes 0 to 9 or empty, and the recipe amount takes 0 or more.
    const Case cases[] = {
        {f.txtTopMargin, "0.75", true, 0, 0},      {f.txtTopMargin, "0.75 \"", true, 0, 0},
        {f.txtLeftMargin, "0.76", false, 0, 1},    {f.txtRightMargin, "-0.1", false, 0, 1},
        {f.txtBottomMargin, "", false, 1, 0},      {f.txtBottomMargin, "abc", false, 1, 0},
        {f.txtSkipped, "9", true, 0, 0},           {f.txtSkipped, "10", false, 1, 0},
        {f.txtSkipped, "-1", false, 1, 0},         {f.txtSkipped, "", true, 0, 0},
        {f.txtRecipeAmount, "250", true, 0, 0},    {f.txtRecipeAmount, "-2", false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui->beeps = 0;
        ui->messages.clear();
        c.box->setText(c.text);
        EXPECT_EQ(dlg.validateBox(c.box), c.accepted);
        EXPECT_EQ(ui->beeps, c.beeps);
        ASSERT_EQ(ui->messages.size(), c.messages);
        if (c.messages) {
            EXPECT_EQ(ui->messages[0].prompt, "Invalid Margin Amount");
            EXPECT_EQ(ui->messages[0].title, "Margin");
        }
    }
    // Checking Large Fonts and then Default leaves iReport at 1.
    f.opLargeFonts->setChecked(true);
    f.opDefault->setChecked(true);
    EXPECT_EQ(dlg.iReport, 1);
}

TEST_F(StagingTest, ProductionListKeepsRecipesWithoutLinesOrServings)
{
    // Green Salad has no ingredient lines; Soup Base has one line but 0 servings.
    exec("INSERT INTO Recipes (RecipeID, Title, Directions, ReheatingInstr, CategoryID, StorageID, Servings, Cost) VALUES "
         "(14,'Green Salad','Toss the greens.','Keep cold.',4,2,4,0),(15,'Soup Base','Simmer the bones.','Warm gently.',3,2,0,0)");
    exec("INSERT INTO RecipeIngredients (ID, RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, Preparation, "
         "OrderID) VALUES (6,15,2,0,2,'2',42,'diced',1)");
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(20,102,14,1,2,4,0,0),(21,102,15,1,2,6,0,0)");
    prepareProductionList("102");
    // Each recipe keeps a row. Soup Base's amounts are NULL because 0 servings give no scale,
    // while its unit and preparation stay.
    EXPECT_EQ(rows("SELECT RecipeID, TextAmount, Amount, UnitName, Prep FROM rptMenuProduction ORDER BY id"),
              QStringList({"14|<null>|<null>|<null>|<null>", "15|<null>|<null>|cup(s)|diced"}));

    // The printed report must still show both recipes' titles, directions and reheating notes,
    // with "diced" appearing once.
    ReportLayout* layout = generateReport(10, "102");
    ASSERT_NE(layout, nullptr);
    const QStringList texts = printed(*layout);
    for (const char* t : {"Green Salad", "Toss the greens.", "Keep cold.", "Soup Base", "Simmer the bones.", "Warm gently."})
        EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_TRUE(texts.filter("diced").size() == 1);
}

TEST_F(StagingTest, LabelOptionsRefusedOnOkSayWhichBoxAndWhyAndKeepTheDialog)
{
    // The out-of-range and the non-numeric Skipped texts share one message.
    const QString skipped = QStringLiteral("First Labels Skipped must be a number from 0 to 9.");
    struct Case {
        const char* box;
        const char* text;
        QString message;
    };
    const Case cases[] = {
        {"txtTopMargin", "0.9", QStringLiteral("Invalid Margin Amount")},
        {"txtTopMargin", "abc", QStringLiteral("The Top margin is not a number: type a margin from 0 to 0.75 inch.")},
        {"txtRightMargin", "", QStringLiteral("The Right margin is not a number: type a margin from 0 to 0.75 inch.")},
        {"txtSkipped", "12", skipped},
        {"txtSkipped", "abc", skipped},
        {"txtRecipeAmount", "abc", QStringLiteral("Number of Labels per Recipe must be a number of 0 or more.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui->beeps = 0;
        ui->messages.clear();
        bool stayed = false;
        QWidget* focus = nullptr;
        QWidget* refused = nullptr;
        // The handler types into the box as a user would and clicks OK. Before returning, it
        // records whether the dialog is still up and where focus is.
        ui->modalHandlers.insert("frmLabels", [&](QWidget* w) {
            // Typed, then OK clicked: the box is left for OK, which checks in words.
            w->activateWindow();
            auto* box = ctl<QLineEdit>(w, c.box);
            refused = box;
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, c.text);
            QTest::mouseClick(ctl<QPushButton>(w, "cmdOK"), Qt::LeftButton);
            // processEvents lets the checks and focus change from the OK click finish before they
            // are read.
            QApplication::processEvents();
            stayed = w->isVisible();
            focus = w->focusWidget();
        });
        // Each refused OK must give no report, no beep and exactly one message, with focus back on
        // the refused box and nothing staged.
        EXPECT_EQ(generateReport(24, "10"), nullptr);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(focus, refused);
        EXPECT_EQ(ui->beeps, 0);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, c.message);
        EXPECT_EQ(scalar("SELECT count(*) FROM MenuLabels").toInt(), 0);
    }

    // Leaving the box with Tab keeps its beep, in place of words.
    ui->beeps = 0;
    ui->messages.clear();
    QString focus;
    // After "abc" and Tab, the check on leaving the box beeps and pulls focus back; qWaitFor
    // allows up to 10 seconds for that.
    ui->modalHandlers.insert("frmLabels", [&](QWidget* w) {
        w->activateWindow();
        auto* margin = ctl<QLineEdit>(w, "txtTopMargin");
        margin->setFocus();
        margin->selectAll();
        QTest::keyClicks(margin, "abc");
        QTest::keyClick(margin, Qt::Key_Tab);
        EXPECT_TRUE(QTest::qWaitFor([&] { return margin->hasFocus(); }, 10000));
        focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        // Cancel ends the dialog so that generateReport returns.
        QTest::mouseClick(ctl<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(generateReport(24, "10"), nullptr);
    EXPECT_EQ(focus, "txtTopMargin");
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(StagingTest, CancelClosesTheLabelOptionsAtOnceWhileAMarginBoxHoldsARefusedValue)
{
    // The user types a margin the dialog refuses, then leaves by Cancel, by
    // Escape, or by the window's close box: no "Invalid Margin Amount", the
    // dialog closes itself with bok False, nothing is staged.
    enum Way { CancelButton, EscapeKey, CloseBox };
    for (const Way way : {CancelButton, EscapeKey, CloseBox}) {
        SCOPED_TRACE(int(way));
        ui->messages.clear();
        ui->beeps = 0;
        bool closed = false;
        // "0.9" is over the 0.75 limit, and focus is still in the margin box when the dialog is
        // left.
        ui->modalHandlers.insert("frmLabels", [&](QWidget* w) {
            w->activateWindow();
            auto* margin = ctl<QLineEdit>(w, "txtTopMargin");
            margin->setFocus();
            margin->selectAll();
            QTest::keyClicks(margin, "0.9");
            ASSERT_TRUE(margin->hasFocus());
            if (way == CancelButton)
                QTest::mouseClick(ctl<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
            else if (way == EscapeKey)
                QTest::keyClick(margin, Qt::Key_Escape);
            else
                w->close();
            // processEvents lets the close finish before visibility is read.
            QApplication::processEvents();
            closed = !w->isVisible();
        });
        EXPECT_EQ(generateReport(24, "10"), nullptr);
        EXPECT_TRUE(closed);
        // value(0) gives an empty message when the list is empty, so the trace text is valid even
        // when the check passes.
        EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
        EXPECT_EQ(ui->beeps, 0);
        EXPECT_EQ(scalar("SELECT count(*) FROM MenuLabels").toInt(), 0);
    }

    // Leaving the refused box for another box still refuses it.
    ui->messages.clear();
    QString focus;
    ui->modalHandlers.insert("frmLabels", [&](QWidget* w) {
        w->activateWindow();
        auto* margin = ctl<QLineEdit>(w, "txtTopMargin");
        margin->setFocus();
        margin->selectAll();
        QTest::keyClicks(margin, "9");
        // Clicking another box leaves the margin, which brings the refusal and keeps focus in the
        // margin. Cancel then closes the dialog.
        QTest::mouseClick(ctl<QLineEdit>(w, "txtSkipped"), Qt::LeftButton);
        QApplication::processEvents();
        focus = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        QTest::mouseClick(ctl<QPushButton>(w, "cmdCancel"), Qt::LeftButton);
    });
    EXPECT_EQ(generateReport(24, "10"), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Invalid Margin Amount");
    EXPECT_EQ(focus, "txtTopMargin");
}

} // namespace
