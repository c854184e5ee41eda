// The recipe editor takes each value only as what it can be, and keeps what
// it holds: figures take no sign, servings are whole, an exchange keeps a
// text it refuses, a type or storage on file that names no row stays as
// stored, clearing a box is an edit, and a full disk at the save is said in
// words. Every refused save leaves the data file as it was.

#include "recipetestenv.h"
#include "smalldisk.h"
#include "waits.h"

#include "data/globals.h"
#include "data/money.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

constexpr int kCake = 100001;
constexpr int kBread = 100002;

class ValueKindsTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addAppleCake(kCake);
        addRecipe(kBread, "Bread", 6, 1, 100, 1, 3);
        nav = std::make_unique<RecordSet>(&VederID().deVidur());
        nav->setSource("SELECT RecipeID, Title FROM Recipes");
        nav->open();
        nav->setSort("Title");
        nav->moveFirst();
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        RecipeEditorTest::TearDown();
        nav.reset();
    }
    // Every row of the recipes and their lines, every column, as stored.
    QString dump()
    {
        QStringList rows;
        for (const char* table : {"Recipes", "RecipeIngredients"}) {
            RecordSet rs(&VederID().deVidur());
            rs.setSource(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(QLatin1String(table)));
            rs.open();
            for (; !rs.eof(); rs.moveNext()) {
                QStringList values;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    values << rs.value(i).toString() + QLatin1Char(':') + QString::number(rs.value(i).typeId());
                rows << values.join(QLatin1Char('|'));
            }
        }
        return rows.join(QLatin1Char('\n'));
    }
    QVariant stored(const char* column, int recipe = kCake)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Recipes WHERE RecipeID=?").arg(QLatin1String(column)), {recipe});
    }
    // Types into a box of the nutrition page as the cook does, over what it shows.
    QLineEdit* typeInto(const char* name, const QString& text)
    {
        ActiveAgain();
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        QLineEdit* b = box(name);
        b->setFocus();
        b->selectAll();
        QTest::keyClicks(b, text);
        return b;
    }
    // An answered message gives the editor back its activation a moment later.
    void ActiveAgain() { ASSERT_TRUE(waits::until([this] { return editor->isActiveWindow(); })); }

    // The three ways a save starts: OK, Ctrl+S and Yes to the save-first question.
    struct SavePath {
        const char* name;
        std::function<void(ValueKindsTest*)> save;
    };
    static const std::vector<SavePath>& savePaths()
    {
        static const std::vector<SavePath> paths = {
            {"OK", [](ValueKindsTest* t) { t->w<QToolButton>("cmdOK")->click(); }},
            {"Ctrl+S", [](ValueKindsTest* t) { QTest::keyClick(t->editor, Qt::Key_S, Qt::ControlModifier); }},
            {"Next and Yes",
             [](ValueKindsTest* t) {
                 t->ui->msgAnswers = {vbYes};
                 t->w<QToolButton>("cmdNext")->click();
             }},
        };
        return paths;
    }

    std::unique_ptr<RecordSet> nav;
    QLocale saved;
};

} // namespace

// A nutrient, an exchange and the diet points refuse a sign at every save,
// in words naming the box, the text kept and nothing written; a figure of 0
// or 12.5 is stored, but diet points are whole.
TEST_F(ValueKindsTest, AFigureWithASignIsRefusedByEverySaveAndNothingIsWritten)
{
    struct Box {
        const char* name;
        const char* column;
        const char* label;
    };
    const Box boxes[] = {{"txtCalories", "Calories", "Calories"}, {"txtExMeats", "ExMeats", "Meats"},
                         {"txtDietPoints", "DietPoints", "Diet Points"}};
    struct Typed {
        const char* text;
        std::optional<double> value;
    };
    const Typed typed[] = {{"12.5", 12.5}, {"0", 0}, {"-5", std::nullopt}, {"+5", std::nullopt}};
    open("edit", kCake, nav.get());
    for (const Box& b : boxes) {
        for (const Typed& t : typed) {
            for (const SavePath& path : savePaths()) {
                SCOPED_TRACE(std::string(b.name) + " " + t.text + " " + path.name);
                if (editor->plEditID != kCake) {
                    w<QToolButton>("cmdPrev")->click();
                    ASSERT_EQ(editor->plEditID, kCake);
                }
                const QString before = dump();
                QLineEdit* target = typeInto(b.name, QString::fromLatin1(t.text));
                ui->messages.clear();
                path.save(this);
                QApplication::processEvents();
                const bool fraction = t.value && *t.value != std::floor(*t.value);
                if (t.value && !(fraction && b.column == QLatin1String("DietPoints"))) {
                    EXPECT_TRUE(ui->messages.isEmpty() || prompts() == QStringList{"Save changes first?"})
                        << prompts().join('|').toStdString();
                    EXPECT_DOUBLE_EQ(stored(b.column).toDouble(), *t.value);
                    continue;
                }
                ASSERT_FALSE(ui->messages.isEmpty());
                EXPECT_EQ(ui->messages.last().prompt,
                          QStringLiteral("The %1 \"%2\" is not a %3number from 0 up: correct it or clear it.")
                              .arg(QLatin1String(b.label), QLatin1String(t.text),
                                   b.column == QLatin1String("DietPoints") ? QStringLiteral("whole ") : QString()));
                EXPECT_EQ(dump(), before);
                EXPECT_EQ(editor->plEditID, kCake);
                EXPECT_EQ(target->text(), QLatin1String(t.text));
                EXPECT_TRUE(editor->recordChanged());
                ActiveAgain();
                EXPECT_EQ(focused(), target);
                // Mended, it is saved.
                target->selectAll();
                QTest::keyClicks(target, "1");
                w<QToolButton>("cmdOK")->click();
                EXPECT_DOUBLE_EQ(stored(b.column).toDouble(), 1);
            }
        }
    }
}

// A negative figure another program stored shows as stored and is saved back
// unchanged while the box is left so; typed into, the sign is refused.
TEST_F(ValueKindsTest, ANegativeFigureOnFileIsKeptUntilTypedInto)
{
    exec("UPDATE Recipes SET Sodium=-5, ExFats=-1.5, DietPoints=-2 WHERE RecipeID=?", {kCake});
    open("edit", kCake);
    EXPECT_EQ(box("txtSodium")->text(), "-5");
    EXPECT_EQ(box("txtExFats")->text(), "-1.5");
    EXPECT_EQ(box("txtDietPoints")->text(), "-2");
    // Passed through on the way to another box, and saved with another change.
    for (const char* name : {"txtSodium", "txtExFats", "txtDietPoints"}) {
        box(name)->setFocus();
        clickOn(box("txtTitle"));
        EXPECT_EQ(focused(), box("txtTitle")) << name;
    }
    box("txtTitle")->setText("Apple Cake II");
    w<QToolButton>("cmdOK")->click();
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
    EXPECT_EQ(stored("Sodium").toDouble(), -5);
    EXPECT_EQ(stored("ExFats").toDouble(), -1.5);
    EXPECT_EQ(stored("DietPoints").toDouble(), -2);

    const QString before = dump();
    typeInto("txtSodium", "-6");
    w<QToolButton>("cmdOK")->click();
    EXPECT_EQ(prompts(), QStringList{"The Sodium (mg) \"-6\" is not a number from 0 up: correct it or clear it."});
    EXPECT_EQ(dump(), before);
}

// Diet points are whole, as their column and the reports keep them: a
// fraction typed is refused at the box with a beep and by every save in
// words, the text kept and nothing written; a fraction on file is shown and
// saved back as stored until typed into.
TEST_F(ValueKindsTest, DietPointsAreAWholeNumber)
{
    struct Case {
        const char* locale;
        const char* typed;
        std::optional<int> value;   // stored; none: refused
        const char* need;
    };
    const Case cases[] = {
        {"en_US", "3", 3, ""},
        {"en_US", "", 0, ""},
        {"en_US", "2.5", std::nullopt, "a whole number from 0 up"},
        {"nl_NL", "2,5", std::nullopt, "a whole number from 0 up"},
        {"nl_NL", "1.000", 1000, ""},
        {"en_US", "2.5x", std::nullopt, "a number"},
    };
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        for (const SavePath& path : savePaths()) {
            SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\" " + path.name);
            open("edit", kCake, nav.get());
            const QString before = dump();
            QLineEdit* points = typeInto("txtDietPoints", QString::fromLatin1(c.typed));
            if (!*c.typed)
                QTest::keyClick(points, Qt::Key_Delete);
            const int beeps = ui->beeps;
            QTest::keyClick(points, Qt::Key_Tab);
            EXPECT_EQ(focused() == points, !c.value);
            EXPECT_EQ(ui->beeps - beeps, c.value ? 0 : 1);
            ui->messages.clear();
            path.save(this);
            QApplication::processEvents();
            if (c.value) {
                EXPECT_TRUE(ui->messages.isEmpty() || prompts() == QStringList{"Save changes first?"})
                    << prompts().join('|').toStdString();
                EXPECT_EQ(stored("DietPoints"), QVariant(*c.value));
            } else {
                ASSERT_FALSE(ui->messages.isEmpty());
                EXPECT_EQ(ui->messages.last().prompt, QStringLiteral("The Diet Points \"%1\" is not %2: correct it or "
                                                                     "clear it.")
                                                          .arg(QLatin1String(c.typed), QLatin1String(c.need)));
                EXPECT_EQ(dump(), before);
                EXPECT_EQ(points->text(), QLatin1String(c.typed));
                EXPECT_EQ(editor->plEditID, kCake);
            }
            editor->setRecordChanged(false);
            delete editor.data();
            exec("UPDATE Recipes SET DietPoints=2 WHERE RecipeID=?", {kCake});
        }
    }

    // Another program's fraction stays as stored while the box is left so.
    QLocale::setDefault(QLocale::c());
    exec("UPDATE Recipes SET DietPoints=2.5 WHERE RecipeID=?", {kCake});
    open("edit", kCake);
    EXPECT_EQ(box("txtDietPoints")->text(), "2.5");
    box("txtDietPoints")->setFocus();
    clickOn(box("txtTitle"));
    EXPECT_EQ(focused(), box("txtTitle"));
    box("txtTitle")->setText("Apple Cake II");
    ui->messages.clear();
    w<QToolButton>("cmdOK")->click();
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
    EXPECT_EQ(stored("DietPoints").toDouble(), 2.5);
    EXPECT_EQ(stored("Title").toString(), "Apple Cake II");
}

// What the nutrition calculation fills passes the figure rule at the save as
// a typed figure does: a negative worked out from an ingredient another
// program stored with negative calories is refused in words naming it, and
// nothing is written. From figures the rule takes, the save goes through.
TEST_F(ValueKindsTest, ANegativeWorkedOutFromTheLinesIsNotSaved)
{
    struct Case {
        double flourCalories;   // per 100 g, as stored
        const char* shown;      // Calories per serving: 2 cups of 240 g over 4 servings
        bool saved;
    };
    const Case cases[] = {{364, "437", true}, {-50, "-60", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        exec("UPDATE Ingredients SET Calories=? WHERE IngredientID=1", {c.flourCalories});
        exec("UPDATE Recipes SET Calories=250 WHERE RecipeID=?", {kCake});
        open("edit", kCake);
        const QString before = dump();
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        w<QPushButton>("cmdRecalculate")->click();
        EXPECT_EQ(box("txtCalories")->text(), c.shown);
        ui->messages.clear();
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        if (c.saved) {
            EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
            EXPECT_EQ(stored("Calories").toDouble(), 437);
        } else {
            EXPECT_EQ(prompts(), QStringList{QStringLiteral(
                                     "The recipe is not saved: its Calories come to -60 from its lines, and a nutrient "
                                     "is a figure of 0 or more. Check the nutrition facts of its ingredients and "
                                     "sub-recipes.")});
            EXPECT_EQ(dump(), before);
            EXPECT_TRUE(editor->recordChanged());
        }
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

// Servings are a whole number: es_ES "2,5" is wrong as "-2" is (both boxes
// 0, the focus kept, nothing per serving), and no save stores it; 6 is taken.
TEST_F(ValueKindsTest, ServingsAreAWholeNumber)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    struct Case {
        const char* typed;
        bool taken;
        const char* calories;   // per serving: 2 cups of flour over the servings
        double perServing;
    };
    const Case cases[] = {{"6", true, "291", 2.08}, {"2,5", false, "0", 0}, {"-2", false, "0", 0}, {"2.5", false, "0", 0}};
    for (const Case& c : cases) {
        for (const char* name : {"txtServings_0", "txtServings_1"}) {
            SCOPED_TRACE(std::string(c.typed) + " " + name);
            open("edit", kCake);
            const QString before = dump();
            w<QTabWidget>("SSTab1")->setCurrentIndex(QString(name).endsWith('0') ? 2 : 0);
            QLineEdit* servings = box(name);
            servings->setFocus();
            servings->selectAll();
            QTest::keyClicks(servings, c.typed);
            QTest::keyClick(servings, Qt::Key_Tab);
            const QString shown = c.taken ? QString::fromLatin1(c.typed) : QStringLiteral("0");
            EXPECT_EQ(box("txtServings_0")->text(), shown);
            EXPECT_EQ(box("txtServings_1")->text(), shown);
            EXPECT_EQ(focused() == servings, !c.taken);
            EXPECT_EQ(box("txtCalories")->text(), c.calories);
            EXPECT_EQ(box("txtCostPerServing")->text(), formatMoney(c.perServing));
            ui->messages.clear();
            w<QToolButton>("cmdOK")->click();
            if (c.taken) {
                EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
                EXPECT_EQ(stored("Servings").toInt(), 6);
            } else {
                EXPECT_EQ(prompts(), QStringList{"Recipe servings cannot be zero."});
                EXPECT_EQ(dump(), before);
            }
            editor->setRecordChanged(false);
            delete editor.data();
            exec("UPDATE Recipes SET Servings=4 WHERE RecipeID=?", {kCake});
        }
    }
}

// A save that meets "2,5" still being typed refuses it in words, as "-2".
TEST_F(ValueKindsTest, ASaveRefusesServingsBeingTypedThatAreNotWhole)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    for (const char* typed : {"2,5", "-2"}) {
        SCOPED_TRACE(typed);
        open("edit", kCake);
        const QString before = dump();
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        QLineEdit* servings = box("txtServings_0");
        servings->setFocus();
        servings->selectAll();
        QTest::keyClicks(servings, typed);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(prompts(), QStringList{QStringLiteral("The Recipe Servings \"%1\" is not a whole number from 0 up: "
                                                        "correct it.")
                                             .arg(QLatin1String(typed))});
        EXPECT_EQ(servings->text(), "0");
        EXPECT_EQ(dump(), before);
        ui->messages.clear();
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

// es_ES: an exchange "1,5" is taken, "1.5" is kept and refused in words by a
// save; a stored figure shows with one decimal or all it has.
TEST_F(ValueKindsTest, AnExchangeKeepsWhatItRefusesAndShowsItsDecimals)
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    exec("UPDATE Recipes SET ExMeats=3, ExStarches=2.25, ExFruits=2, ExFats=1.125 WHERE RecipeID=?", {kCake});
    open("edit", kCake);
    EXPECT_EQ(box("txtExStarches")->text(), "2,25");
    EXPECT_EQ(box("txtExFruits")->text(), "2,0");
    EXPECT_EQ(box("txtExFats")->text(), "1,125");
    EXPECT_EQ(box("txtExMeats")->text(), "3,0");

    struct Case {
        const char* typed;
        std::optional<double> stored;
    };
    for (const Case& c : {Case{"1,5", 1.5}, Case{"1.5", std::nullopt}, Case{"abc", std::nullopt}}) {
        SCOPED_TRACE(c.typed);
        const QString before = dump();
        QLineEdit* meats = typeInto("txtExMeats", c.typed);
        clickOn(box("txtExFats"));
        EXPECT_EQ(meats->text(), c.typed);
        EXPECT_EQ(focused() == meats, !c.stored);
        ui->messages.clear();
        w<QToolButton>("cmdOK")->click();
        if (c.stored) {
            EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
            EXPECT_DOUBLE_EQ(stored("ExMeats").toDouble(), *c.stored);
            continue;
        }
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(QStringLiteral("The Meats \"%1\" is not a number")
                                                          .arg(QLatin1String(c.typed))))
            << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(meats->text(), c.typed);
        EXPECT_EQ(dump(), before);
    }
    // The stored decimals are saved back as they are.
    EXPECT_DOUBLE_EQ(stored("ExStarches").toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(stored("ExFats").toDouble(), 1.125);
}

// A type or storage id that names no row shows an empty, marked list and is
// kept by a save that picks no other; the next recipe's lists are its own.
TEST_F(ValueKindsTest, ATypeOrStorageThatNamesNoRowIsKept)
{
    struct Case {
        int category, storage;
        const char* type;      // shown; empty when the list is left empty
        const char* storage_;
    };
    for (const Case& c : {Case{3, 2, "Soup", "Refrigerator"}, Case{9, 7, "", ""}, Case{9, 2, "", "Refrigerator"}}) {
        SCOPED_TRACE(std::to_string(c.category) + "/" + std::to_string(c.storage));
        exec("UPDATE Recipes SET CategoryID=?, StorageID=? WHERE RecipeID=?", {c.category, c.storage, kCake});
        exec("UPDATE Recipes SET CategoryID=3, StorageID=1 WHERE RecipeID=?", {kBread});
        // Opened from the list, and reached again after Bread (Soup, Freezer).
        nav->moveFirst();
        open("edit", kCake, nav.get());
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass);
            if (pass) {
                w<QToolButton>("cmdNext")->click();
                ASSERT_EQ(editor->plEditID, kBread);
                EXPECT_EQ(w<QComboBox>("comboType")->currentText(), "Soup");
                EXPECT_EQ(w<QComboBox>("comboStorage")->currentText(), "Freezer");
                w<QToolButton>("cmdPrev")->click();
            }
            ASSERT_EQ(editor->plEditID, kCake);
            auto* type = w<QComboBox>("comboType");
            auto* storage = w<QComboBox>("comboStorage");
            EXPECT_EQ(type->currentText(), c.type);
            EXPECT_EQ(storage->currentText(), c.storage_);
            EXPECT_EQ(type->currentIndex() < 0, c.category == 9);
            EXPECT_EQ(type->placeholderText(), c.category == 9 ? "no longer on file" : "");
            EXPECT_EQ(storage->placeholderText(), c.storage == 7 ? "no longer on file" : "");
            EXPECT_EQ(type->toolTip().contains("CategoryID 9"), c.category == 9);
            EXPECT_FALSE(editor->recordChanged());

            // A save of the Directions alone keeps both ids.
            w<QPlainTextEdit>("txtDirections")->setPlainText(QStringLiteral("Bake %1.").arg(pass));
            w<QToolButton>("cmdOK")->click();
            ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
            EXPECT_EQ(stored("CategoryID").toInt(), c.category);
            EXPECT_EQ(stored("StorageID").toInt(), c.storage);
            EXPECT_EQ(stored("Directions").toString(), QStringLiteral("Bake %1.").arg(pass));
        }
        // Picking a type stores it, and the mark goes.
        auto* type = w<QComboBox>("comboType");
        type->setCurrentIndex(type->findText("Salad"));
        EXPECT_EQ(type->toolTip(), "");
        w<QToolButton>("cmdOK")->click();
        EXPECT_EQ(stored("CategoryID").toInt(), 4);
        EXPECT_EQ(stored("StorageID").toInt(), c.storage);
        delete editor.data();
    }
}

// Clearing a box is an edit at its first key, whichever key clears it, and
// the save stores what the box shows.
TEST_F(ValueKindsTest, ClearingABoxIsAnEditAtItsFirstKey)
{
    struct Clear {
        const char* name;
        std::function<void(QWidget*)> keys;
    };
    const Clear ways[] = {
        {"Ctrl+A, Backspace",
         [](QWidget* b) {
             QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(b, Qt::Key_Backspace);
         }},
        {"Ctrl+A, Delete",
         [](QWidget* b) {
             QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(b, Qt::Key_Delete);
         }},
        {"Ctrl+A, Ctrl+X",
         [](QWidget* b) {
             QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClick(b, Qt::Key_X, Qt::ControlModifier);
         }},
    };
    struct Box {
        const char* name;
        int page;
        const char* column;
        QVariant storedAfter;   // what the save stores for the cleared box
    };
    const Box boxes[] = {
        {"txtCalories", 2, "Calories", 0.0},
        {"txtExMeats", 2, "ExMeats", 0.0},
        {"txtDirections", 0, "Directions", QString()},
        {"txtDescription", 1, "Description", QString()},
        // The line's preparation and amount, in their cell editors.
        {"txtPrep", 0, nullptr, QString()},
        {"txtAmount", 0, nullptr, QString()},
    };
    for (const Clear& way : ways) {
        for (const Box& b : boxes) {
            SCOPED_TRACE(std::string(way.name) + " " + b.name);
            exec("UPDATE Recipes SET Calories=250, ExMeats=1.5, Directions='Mix.', Description='Moist.' WHERE "
                 "RecipeID=?",
                 {kCake});
            exec("UPDATE RecipeIngredients SET Preparation='sifted', TextAmount='2', Amount=2 WHERE RecipeID=?", {kCake});
            open("edit", kCake);
            w<QTabWidget>("SSTab1")->setCurrentIndex(b.page);
            QWidget* target = w(b.name);
            const bool amount = QLatin1String(b.name) == QLatin1String("txtAmount");
            if (!b.column)
                clickCell(1, amount ? 0 : 3);
            else
                target->setFocus();
            ASSERT_EQ(focused(), target);
            ASSERT_FALSE(w<QToolButton>("cmdOK")->isEnabled());
            way.keys(target);
            EXPECT_TRUE(w<QToolButton>("cmdOK")->isEnabled());
            EXPECT_TRUE(w<QAction>("mnuSave")->isEnabled());
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
            EXPECT_FALSE(editor->recordChanged());
            const QVariant now = b.column ? stored(b.column)
                                          : scalar(QStringLiteral("SELECT %1 FROM RecipeIngredients WHERE RecipeID=?")
                                                       .arg(amount ? "TextAmount" : "Preparation"),
                                                   {kCake});
            if (b.storedAfter.typeId() == QMetaType::Double)
                EXPECT_EQ(now.toDouble(), b.storedAfter.toDouble());
            else
                EXPECT_TRUE(now.toString().isEmpty()) << now.toString().toStdString();
            delete editor.data();
        }
    }
}

// A full disk at the save says the recipe was not saved and what to do, the
// engine's text going to the log; with room the save goes through.
TEST_F(ValueKindsTest, AFullDiskAtTheSaveIsSaidInWords)
{
    struct Case {
        const char* disk;
        sqlite3_int64 freeBytes;
        bool saved;
    };
    for (const Case& c : {Case{"room", sqlite3_int64(1) << 40, true}, Case{"full", 0, false}}) {
        SCOPED_TRACE(c.disk);
        exec("UPDATE Recipes SET Title='Apple Cake' WHERE RecipeID=?", {kCake});
        nav.reset();
        VederID().deVidur().close();
        const QString before = dump();
        VederID().deVidur().close();
        {
            SmallDisk disk(c.freeBytes);
            ASSERT_TRUE(disk.ok);
            open("edit", kCake);
            box("txtTitle")->setText("Apple Cake Deluxe");
            ui->messages.clear();
            QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
            editor->setRecordChanged(false);
            delete editor.data();
            VederID().deVidur().close();
        }
        if (c.saved) {
            EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
            EXPECT_EQ(stored("Title").toString(), "Apple Cake Deluxe");
            continue;
        }
        EXPECT_EQ(prompts(), QStringList{"The recipe could not be saved.\rThe disk is full: free some space and try again."});
        EXPECT_EQ(dump(), before);
        QFile log(gsAppPath + QStringLiteral("/ZLLog.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("disk is full"));
    }
}

// The Calculate Nutrition button names its own access key; Ctrl+R stays the
// move to the previous recipe.
TEST_F(ValueKindsTest, CalculateNutritionNamesItsOwnKey)
{
    open("edit", kCake, nav.get());
    auto* calculate = w<QPushButton>("cmdRecalculate");
    EXPECT_EQ(calculate->toolTip(), "<Alt+L> Recalculate nutritional values");
    EXPECT_EQ(calculate->text(), "Ca&lculate Nutrition");
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(editor->plEditID, kBread);
    QTest::keyClick(editor, Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(editor->plEditID, kCake);
}
