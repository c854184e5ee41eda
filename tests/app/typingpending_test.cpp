// Text being typed in the recipe, ingredient and customer editors counts as
// a change: every way of leaving the record asks first, the program's exit
// included. Yes takes the text as leaving its box would (a refused text is
// said in words, keeps the focus and stops the way out; nothing is saved),
// No drops it, Cancel leaves it being typed as a change that OK stores. The
// message boxes are real windows: the focus is elsewhere while they are up.

#include "testenv.h"

#include "app/frmMain.h"
#include "customers/opencustomer.h"
#include "data/globals.h"
#include "data/money.h"
#include "ingredients/openingredient.h"
#include "platform/msgbox.h"
#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <vector>

namespace {

struct Typing;

class TypingPendingTest : public ProgramFolderTest {
protected:
    // Removes every window a previous test left open, because the program's exit asks each open
    // window. It also saves the default locale, since runWaysOut changes it and TearDown puts it
    // back.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The exit asks every open window: none left by an earlier test.
        deleteAllWindows();
        savedLocale = QLocale();
        // Seeds a second ingredient, recipe and customer beside the ones edited, so that Previous
        // and Next have another record to move to. Each recipe gets one line using ingredient
        // 100001, with amount '2' and preparation 'sifted'.
        for (int id : {100001, 100002}) {
            exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, SatFat, "
                 "Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, "
                 "Cup_1, Small, Whole1GMet, Large, Grouping) VALUES (?,?,?,100,0,0,0,0,0,0,0,5,0,0,0,0,0,0,100,50,60,70,23)",
                 {id, id == 100001 ? "Beans" : "Corn", id == 100001 ? "Beans" : "Corn"});
            exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Calories, TotalFat, "
                 "SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, "
                 "Alcohol) VALUES (?,?,1,1,4,0,0,0,0,0,0,0,0,5,0,0,0,0,0,0)",
                 {id, id == 100001 ? "Apple Cake" : "Bean Soup"});
            exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
                 "Preparation, OrderID) VALUES (?,100001,0,2,'2',42,'sifted',1)",
                 {id});
        }
        exec("INSERT INTO Cities (CityName) VALUES ('Portland')");
        portland = scalar("SELECT last_insert_rowid()").toInt();
        for (const char* last : {"Adams", "Brown"})
            exec("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES ('Ann', ?, 0)", {last});
        ann = scalar("SELECT CustomerID FROM Customers WHERE LastName='Adams'").toInt();
        // Takes the first section by name that is not 23, which is the Grouping the ingredient is
        // seeded with, so choosing it changes the stored value.
        dairy = scalar("SELECT StoreSectionID FROM StoreSections WHERE StoreSectionID <> 23 ORDER BY SectionName")
                    .toInt();
        dairyName = scalar("SELECT SectionName FROM StoreSections WHERE StoreSectionID=?", {dairy}).toString();
    }
    void TearDown() override
    {
        deleteAllWindows();
        QLocale::setDefault(savedLocale);
        ProgramFolderTest::TearDown();
    }
    // Collects the parentless top-level windows as QPointers first, so a window already destroyed
    // by an earlier delete in the loop is seen as null and skipped. The final flush runs any
    // deleteLater calls that are still waiting.
    static void deleteAllWindows()
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows) {
            if (w)
                w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

public:
    // Gives the widget the focus and lets events run, so its focus-in handling happens before the
    // keys arrive. It selects all of a line edit's text, so the typed text replaces the old text:
    // "1200" into a sodium box holding "5" gives "1200", not "51200".
    static void typeInto(QWidget* w, const QString& text)
    {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->selectAll();
        QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
    // For the table's rows.
    using DataFolderTest::scalar;
    // A missing child is reported as a test failure that names it, and null is returned.
    template <typename T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int portland = 0, ann = 0, dairy = 0;
    QString dairyName;

protected:
    // Every way out of the editor with each text typed, under C and, for a
    // text given for it, de_DE.
    void runWaysOut(const std::vector<Typing>& typings);
    // Set only for the program's exit. The QPointer turns null once the main window is destroyed,
    // which the checks and the clean-up rely on.
    QPointer<frmMain> mainWindow;
    QLocale savedLocale;
};

// One editor with a text being typed: where it is typed, what Yes stores.
struct Typing {
    // Labels the trace; the value "a customer's city" is also matched literally in runWaysOut.
    const char* what;
    // The title the "Save changes first?" question must carry.
    const char* title;
    // Opens the editor on its record and returns its window.
    std::function<QWidget*(TypingPendingTest&)> open;
    std::function<QWidget*(QWidget*, const QString&)> type;   // types the text, returns the control typed in
    QString typed;                            // the control's text while typed
    QString german;                           // typed under de_DE; null: not typed there
    // Reads the field back from the data file; it is compared as a string with before and after.
    std::function<QVariant(TypingPendingTest&)> stored;
    QString before, after;                    // stored without and with the typed text; null: refused
    // A refusal's message after the question, and its title; null: not checked.
    std::function<QString(const QString& typed)> refusal = {};
    QString refusalTitle = {};
    // What the refused box shows once refused; null: the typed text.
    std::function<QString()> kept = {};
};

struct Command {
    const char* name;
    std::function<void(QWidget*)> run;
    bool leaves;                 // closes the window, or goes to another record
    bool exits = false;          // the program's exit: the main window asks first
    bool okAfterCancel = false;  // answered Cancel, then OK
};

// For each locale, text and command, the editor is reopened on reset data and the text is typed.
// The command then runs with each answer queued for the message box. Finally the test checks what
// was stored, which messages were shown and whether the window and the focus stayed.
void TypingPendingTest::runWaysOut(const std::vector<Typing>& typings)
{
    auto press = [](QWidget* w, const char* button) { child<QToolButton>(w, button)->click(); };
    auto esc = [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); };
    // First and Last go the way Previous and Next go.
    const Command commands[] = {
        {"Cancel", [&](QWidget* w) { press(w, "cmdCancel"); }, true},
        {"Esc", esc, true},
        {"the close box", [](QWidget* w) { w->close(); }, true},
        {"Previous", [&](QWidget* w) { press(w, "cmdPrev"); }, true},
        {"Next", [&](QWidget* w) { press(w, "cmdNext"); }, true},
        {"Esc, Cancel, then OK", esc, false, false, true},
        {"the program's exit", [this](QWidget*) { mainWindow->close(); }, true, true},
    };

    // Typing is copied on each pass, so the German text and the list-derived values set below
    // never carry over to the next text or locale.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        for (Typing typing : typings) {
            // Under de_DE only the texts whose reading or message depends on it.
            if (locale.language() == QLocale::German) {
                if (typing.german.isNull())
                    continue;
                // Only the typed text changes; before and after stay the same. A cost typed as
                // "12,5" under de_DE must still store "12.5".
                typing.typed = typing.german;
            }
            // The store location and the city are typed as their lists spell them.
            if (typing.typed.isEmpty()) {
                typing.typed = dairyName;
                typing.after = QString::number(dairy);
            }
            if (QLatin1String(typing.what) == QLatin1String("a customer's city"))
                typing.after = QString::number(portland);
            // A null after means the text is refused, so Yes stores nothing.
            const bool refused = typing.after.isNull();
            for (const Command& command : commands) {
                // The Esc-then-OK command runs only with Cancel, because it goes on to press OK
                // itself.
                const std::vector<int> answers =
                    command.okAfterCancel ? std::vector<int>{vbCancel} : std::vector<int>{vbYes, vbNo, vbCancel};
                for (int answer : answers) {
                    SCOPED_TRACE(locale.name().toStdString() + ", " + typing.what + ", " + command.name + ", answer "
                                 + std::to_string(answer));
                    // Puts back the seeded values on every pass, so that a value stored in the
                    // previous pass does not break the before check.
                    exec("UPDATE RecipeIngredients SET Preparation='sifted', TextAmount='2' WHERE RecipeID=100001");
                    exec("UPDATE Recipes SET Sodium=5, Servings=4, Cost=0 WHERE RecipeID=100001");
                    exec("UPDATE Ingredients SET Sodium=5, Iron=0, Grouping=23 WHERE IngredientID=100001");
                    exec("UPDATE Customers SET CityID=NULL WHERE CustomerID=?", {ann});
                    if (command.exits) {
                        mainWindow = new frmMain;
                        mainWindow->show();
                    }
                    // A QPointer, so that once the editor is destroyed, w reads as null.
                    QPointer<QWidget> w = typing.open(*this);
                    ASSERT_TRUE(w);
                    w->activateWindow();
                    QApplication::processEvents();
                    // Sets the dynamic property "typed" on any Combo1 before typing.
                    if (auto* combo = w->findChild<QComboBox*>("Combo1"))
                        combo->setProperty("typed", typing.typed);
                    QWidget* typedIn = typing.type(w, typing.typed);
                    // Read before the command runs: typing alone must not write anything.
                    const QString before = typing.stored(*this).toString();
                    EXPECT_EQ(before, typing.before);

                    ui->messages.clear();
                    // On the exit, the main window's own question comes first and is answered Yes.
                    // That puts the save question at index 1 of the messages instead of 0.
                    ui->msgAnswers = {answer};
                    if (command.exits)
                        ui->msgAnswers.push_front(vbYes);
                    // The deferred deletes are flushed so that a window closed by the command is
                    // really gone and w turns null.
                    command.run(w);
                    QApplication::processEvents();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    const int asked = command.exits ? 1 : 0;   // the question's place among the messages
                    EXPECT_GT(ui->messages.size(), asked);
                    if (ui->messages.size() > asked) {
                        EXPECT_EQ(ui->messages[asked].prompt, "Save changes first?");
                        EXPECT_EQ(ui->messages[asked].title, typing.title);
                    }
                    // After Cancel the change is still pending, so OK must store it. The messages
                    // are cleared first, so a refusal from OK appears at index 0.
                    if (command.okAfterCancel && w) {
                        ui->messages.clear();
                        press(w, "cmdOK");
                        QApplication::processEvents();
                    }
                    const bool saving = answer == vbYes || command.okAfterCancel;
                    // The window must stay when the command does not leave, when the answer is
                    // Cancel, or when a refused text blocks the way out. Example: Next with Yes on
                    // "1200mg" stays, but Next with No leaves.
                    const bool stays = !command.leaves || answer == vbCancel || (saving && refused);
                    if (saving && !refused)
                        EXPECT_EQ(typing.stored(*this).toString(), typing.after);
                    else
                        EXPECT_EQ(typing.stored(*this).toString(), before);
                    if (saving && refused && typing.refusal) {
                        // The refusal follows the save question: index 1, or index 2 on the exit.
                        const int at = command.okAfterCancel ? 0 : asked + 1;
                        EXPECT_GT(ui->messages.size(), at);
                        if (ui->messages.size() > at) {
                            EXPECT_EQ(ui->messages[at].prompt, typing.refusal(typing.typed));
                            EXPECT_EQ(ui->messages[at].title, typing.refusalTitle);
                        }
                    }
                    // A window that should have stayed but was destroyed is reported, and the
                    // checks that would use it are skipped.
                    if (stays && !w) {
                        ADD_FAILURE() << "the window closed";
                    } else if (stays) {
                        EXPECT_TRUE(w->isVisible());
                        if (command.exits)
                            EXPECT_TRUE(mainWindow && mainWindow->isVisible());
                        // Each typed-in control is either a line edit or a combo box.
                        const auto* box = qobject_cast<QLineEdit*>(typedIn);
                        const QString text = box ? box->text() : static_cast<QComboBox*>(typedIn)->currentText();
                        if (saving && !refused) {
                            // A successful save leaves no change pending, so OK is disabled.
                            EXPECT_FALSE(w->findChild<QToolButton*>("cmdOK")->isEnabled());   // nothing left to save
                        } else {
                            // Not taken: the box keeps it, with the focus, back once the boxes are gone.
                            EXPECT_EQ(text, saving && typing.kept ? typing.kept() : typing.typed);
                            // Events run once more so the focus, which sat on the message boxes,
                            // returns. For a combo box the focus may be on its inner line edit,
                            // which is why a descendant is accepted.
                            QApplication::processEvents();
                            QWidget* focus = QApplication::focusWidget();
                            EXPECT_TRUE(focus == typedIn || (focus && typedIn->isAncestorOf(focus)));
                        }
                    } else if (command.exits) {
                        // The exit went through, so the main window must be gone or hidden.
                        EXPECT_FALSE(mainWindow && mainWindow->isVisible());
                    }
                    if (w) {
                        // Done with this one: close without saving.
                        ui->msgAnswers = {vbNo};
                        w->close();
                        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    }
                    // Every pass must end with the editor destroyed, so the next pass opens a
                    // fresh one.
                    EXPECT_FALSE(w);
                    // Delete-on-close is cleared, then the main window is deleted outright; a new
                    // one is made for every exit pass.
                    if (mainWindow) {
                        mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
                        delete mainWindow.data();
                    }
                }
            }
        }
    }
}

// Opens recipe 100001 for editing and returns the editor window from the window directory.
QWidget* openRecipe(TypingPendingTest&)
{
    openRecipeDetail(QStringLiteral("edit"), 100001, nullptr);
    return windowDirectory().fReci.data();
}

// Types into a box of the recipe editor's page `page`.
std::function<QWidget*(QWidget*, const QString&)> recipeBox(int page, const char* name)
{
    return [page, name](QWidget* w, const QString& text) {
        TypingPendingTest::child<QTabWidget>(w, "SSTab1")->setCurrentIndex(page);
        QWidget* box = TypingPendingTest::child<QLineEdit>(w, name);
        TypingPendingTest::typeInto(box, text);
        return box;
    };
}

// Types into the cell editor of the first line's column `col`.
std::function<QWidget*(QWidget*, const QString&)> recipeCell(int col, const char* name)
{
    // Selects the first line's cell and emits cellClicked, the signal that opens the cell editor.
    // It then checks that the editor has the focus before typing.
    return [col, name](QWidget* w, const QString& text) {
        auto* grid = TypingPendingTest::child<QTableWidget>(w, "MSFlexGrid1");
        grid->setCurrentCell(0, col);
        Q_EMIT grid->cellClicked(0, col);
        QApplication::processEvents();
        QWidget* editor = TypingPendingTest::child<QLineEdit>(w, name);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        TypingPendingTest::typeInto(editor, text);
        return editor;
    };
}

TEST_F(TypingPendingTest, RecipeEditorAsksAboutWhatIsBeingTypedAndChecksItOnEveryWayOut)
{
    auto sodium = [](TypingPendingTest& t) { return t.scalar("SELECT Sodium FROM Recipes WHERE RecipeID=100001"); };
    auto cost = [](TypingPendingTest& t) { return t.scalar("SELECT Cost FROM Recipes WHERE RecipeID=100001"); };
    auto servings = [](TypingPendingTest& t) {
        return t.scalar("SELECT Servings FROM Recipes WHERE RecipeID=100001");
    };
    auto amount = [](TypingPendingTest& t) {
        return t.scalar("SELECT TextAmount FROM RecipeIngredients WHERE RecipeID=100001 AND OrderID=1");
    };
    // Built with formatMoney, so the expected message follows the current default locale under
    // both C and de_DE.
    auto costRange = [](const QString& typed) {
        return QStringLiteral("The Recipe Cost \"%1\" is not an amount from %2 to %3: correct it.")
            .arg(typed, formatMoney(0), formatMoney(99999.99));
    };
    auto invalidAmount = [](const QString&) { return QStringLiteral("Invalid amount specified."); };
    runWaysOut(
        {
            {"a recipe line's preparation", "Recipe", openRecipe, recipeCell(3, "txtPrep"), "warmed", {},
             [](TypingPendingTest& t) {
                 return t.scalar("SELECT Preparation FROM RecipeIngredients WHERE RecipeID=100001 AND OrderID=1");
             },
             "sifted", "warmed"},
            {"a recipe line's amount", "Recipe", openRecipe, recipeCell(0, "txtAmount"), "1 1/2", {}, amount, "2",
             "1 1/2"},
            {"a recipe line's amount, refused", "Recipe", openRecipe, recipeCell(0, "txtAmount"), "2x", "1,5", amount,
             "2", QString(), invalidAmount, "Zestrel"},
            {"a recipe's sodium", "Recipe", openRecipe, recipeBox(2, "txtSodium"), "1200", {}, sodium, "5", "1200"},
            {"a recipe's sodium, refused", "Recipe", openRecipe, recipeBox(2, "txtSodium"), "1200mg", {}, sodium, "5",
             QString()},
            {"a recipe's cost", "Recipe", openRecipe, recipeBox(1, "txtCost"), "12.5", "12,5", cost, "0", "12.5"},
            {"a recipe's cost above the limit, refused", "Recipe", openRecipe, recipeBox(1, "txtCost"), "150000",
             "150000", cost, "0", QString(), costRange, "Recipe - Zestrel"},
            {"a recipe's cost below 0, refused", "Recipe", openRecipe, recipeBox(1, "txtCost"), "-5", {}, cost, "0",
             QString(), costRange, "Recipe - Zestrel"},
            {"the servings beside the lines", "Recipe", openRecipe, recipeBox(0, "txtServings_1"), "3", {}, servings,
             "4", "3"},
            {"the servings on the nutrition page, refused", "Recipe", openRecipe, recipeBox(2, "txtServings_0"),
             "2,5", "2.5", servings, "4", QString(),
             [](const QString& typed) {
                 return QStringLiteral("The Recipe Servings \"%1\" is not a whole number from 0 up: correct it.").arg(typed);
             },
             "Recipe - Zestrel", [] { return QStringLiteral("0"); }},
        });
}

TEST_F(TypingPendingTest, IngredientEditorAsksAboutWhatIsBeingTyped)
{
    // Opens ingredient 100001 for editing and returns its window.
    auto open = [](TypingPendingTest&) {
        openIngredientDetail(QStringLiteral("edit"), 100001, nullptr);
        return windowDirectory().fIngrDetail.data();
    };
    auto sodium = [](TypingPendingTest& t) {
        return t.scalar("SELECT Sodium FROM Ingredients WHERE IngredientID=100001");
    };
    auto typeInBox = [](const char* name) {
        return [name](QWidget* w, const QString& text) {
            QWidget* box = child<QLineEdit>(w, name);
            typeInto(box, text);
            return box;
        };
    };
    auto typeSodium = typeInBox("txtSodium");
    runWaysOut({
                   {"an ingredient's sodium", "Ingredient", open, typeSodium, "1200", {}, sodium, "5", "1200"},
                   {"an ingredient's sodium, refused", "Ingredient", open, typeSodium, "1200mg", {}, sodium, "5",
                    QString()},
                   {"an ingredient's iron, refused", "Ingredient", open, typeInBox("txtIron"), "1,5", "0.7",
                    [](TypingPendingTest& t) {
                        return t.scalar("SELECT Iron FROM Ingredients WHERE IngredientID=100001");
                    },
                    "0", QString()},
                   {"an ingredient's store location", "Ingredient", open,
                    [](QWidget* w, const QString& text) {
                        // Selects the combo's current text so the typed section name replaces it.
                        // The null typed text is filled in with that name by runWaysOut.
                        auto* combo = child<QComboBox>(w, "Combo1");
                        combo->setFocus(Qt::OtherFocusReason);
                        combo->lineEdit()->selectAll();
                        QTest::keyClicks(combo->lineEdit(), text);
                        return combo;
                    },
                    QString(), {},
                    [](TypingPendingTest& t) {
                        return t.scalar("SELECT Grouping FROM Ingredients WHERE IngredientID=100001");
                    },
                    "23", QString()},
               });
}

TEST_F(TypingPendingTest, CustomerEditorAsksAboutWhatIsBeingTyped)
{
    // The seeded customer has no city, so before is empty. runWaysOut replaces after with
    // Portland's ID.
    runWaysOut({
                   {"a customer's city", "Customer",
                    [](TypingPendingTest& t) {
                        openCustomerDetail(QStringLiteral("edit"), t.ann, nullptr);
                        return windowDirectory().fCustDetail.data();
                    },
                    [](QWidget* w, const QString& text) {
                        auto* combo = child<QComboBox>(w, "Combo1");
                        combo->setFocus(Qt::OtherFocusReason);
                        QTest::keyClicks(combo->lineEdit(), text);
                        return combo;
                    },
                    "Portland", {},
                    [](TypingPendingTest& t) {
                        return t.scalar("SELECT CityID FROM Customers WHERE CustomerID=?", {t.ann});
                    },
                    "", QString()},
               });
}

} // namespace
