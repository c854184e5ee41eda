// Text being typed in the recipe, ingredient and customer editors counts as
// a change: every way of leaving the record asks first. Yes takes the text as
// leaving its box would (a refused text keeps the focus, nothing is saved),
// No drops it, Cancel leaves it being typed.

#include "testenv.h"

#include "customers/opencustomer.h"
#include "data/globals.h"
#include "ingredients/openingredient.h"
#include "platform/msgbox.h"
#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class TypingPendingTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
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
        dairy = scalar("SELECT StoreSectionID FROM StoreSections WHERE StoreSectionID <> 23 ORDER BY SectionName")
                    .toInt();
        dairyName = scalar("SELECT SectionName FROM StoreSections WHERE StoreSectionID=?", {dairy}).toString();
    }
    void TearDown() override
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
        ProgramFolderTest::TearDown();
    }
    static void typeInto(QWidget* w, const QString& text)
    {
        w->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        if (auto* box = qobject_cast<QLineEdit*>(w))
            box->selectAll();
        QTest::keyClicks(w, text);
        QApplication::processEvents();
    }
public:
    // For the table's rows.
    using DataFolderTest::scalar;
    template <typename T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    int portland = 0, ann = 0, dairy = 0;
    QString dairyName;
};

// One editor with a text being typed: where it is typed, what Yes stores.
struct Typing {
    const char* what;
    const char* title;
    std::function<QWidget*(TypingPendingTest&)> open;
    std::function<QWidget*(QWidget*)> type;   // types, returns the control being typed in
    QString typed;                            // the control's text while typed
    std::function<QVariant(TypingPendingTest&)> stored;
    QString before, after;                    // stored without and with the typed text; null: refused
};

struct Command {
    const char* name;
    std::function<void(QWidget*)> run;
    bool leaves;   // closes the window, or goes to another record
};

TEST_F(TypingPendingTest, EveryWayOutAsksAboutWhatIsBeingTyped)
{
    auto openRecipe = [](TypingPendingTest&) {
        openRecipeDetail(QStringLiteral("edit"), 100001, nullptr);
        return windowDirectory().fReci.data();
    };
    auto openIngredient = [](TypingPendingTest&) {
        openIngredientDetail(QStringLiteral("edit"), 100001, nullptr);
        return windowDirectory().fIngrDetail.data();
    };
    auto openCustomer = [](TypingPendingTest& t) {
        openCustomerDetail(QStringLiteral("edit"), t.ann, nullptr);
        return windowDirectory().fCustDetail.data();
    };
    auto recipeSodium = [](TypingPendingTest& t) {
        return t.scalar("SELECT Sodium FROM Recipes WHERE RecipeID=100001");
    };
    auto ingredientSodium = [](TypingPendingTest& t) {
        return t.scalar("SELECT Sodium FROM Ingredients WHERE IngredientID=100001");
    };
    const Typing typings[] = {
        {"a recipe line's preparation", "Recipe", openRecipe,
         [](QWidget* w) {
             auto* grid = child<QTableWidget>(w, "MSFlexGrid1");
             grid->setCurrentCell(0, 3);
             Q_EMIT grid->cellClicked(0, 3);
             QApplication::processEvents();
             QWidget* prep = child<QLineEdit>(w, "txtPrep");
             EXPECT_EQ(QApplication::focusWidget(), prep);
             typeInto(prep, "warmed");
             return prep;
         },
         "warmed",
         [](TypingPendingTest& t) {
             return t.scalar("SELECT Preparation FROM RecipeIngredients WHERE RecipeID=100001 AND OrderID=1");
         },
         "sifted", "warmed"},
        {"a recipe line's amount, refused", "Recipe", openRecipe,
         [](QWidget* w) {
             auto* grid = child<QTableWidget>(w, "MSFlexGrid1");
             grid->setCurrentCell(0, 0);
             Q_EMIT grid->cellClicked(0, 0);
             QApplication::processEvents();
             QWidget* amount = child<QLineEdit>(w, "txtAmount");
             typeInto(amount, "2x");
             return amount;
         },
         "2x",
         [](TypingPendingTest& t) {
             return t.scalar("SELECT TextAmount FROM RecipeIngredients WHERE RecipeID=100001 AND OrderID=1");
         },
         "2", QString()},
        {"a recipe's sodium", "Recipe", openRecipe,
         [](QWidget* w) {
             child<QTabWidget>(w, "SSTab1")->setCurrentIndex(2);
             QWidget* box = child<QLineEdit>(w, "txtSodium");
             typeInto(box, "1200");
             return box;
         },
         "1200", recipeSodium, "5", "1200"},
        {"a recipe's sodium, refused", "Recipe", openRecipe,
         [](QWidget* w) {
             child<QTabWidget>(w, "SSTab1")->setCurrentIndex(2);
             QWidget* box = child<QLineEdit>(w, "txtSodium");
             typeInto(box, "1200mg");
             return box;
         },
         "1200mg", recipeSodium, "5", QString()},
        {"an ingredient's sodium", "Ingredient", openIngredient,
         [](QWidget* w) {
             QWidget* box = child<QLineEdit>(w, "txtSodium");
             typeInto(box, "1200");
             return box;
         },
         "1200", ingredientSodium, "5", "1200"},
        {"an ingredient's sodium, refused", "Ingredient", openIngredient,
         [](QWidget* w) {
             QWidget* box = child<QLineEdit>(w, "txtSodium");
             typeInto(box, "1200mg");
             return box;
         },
         "1200mg", ingredientSodium, "5", QString()},
        {"an ingredient's store location", "Ingredient", openIngredient,
         [](QWidget* w) {
             auto* combo = child<QComboBox>(w, "Combo1");
             combo->setFocus(Qt::OtherFocusReason);
             combo->lineEdit()->selectAll();
             QTest::keyClicks(combo->lineEdit(), combo->property("typed").toString());
             return combo;
         },
         QString(),
         [](TypingPendingTest& t) { return t.scalar("SELECT Grouping FROM Ingredients WHERE IngredientID=100001"); },
         "23", QString()},
        {"a customer's city", "Customer", openCustomer,
         [](QWidget* w) {
             auto* combo = child<QComboBox>(w, "Combo1");
             combo->setFocus(Qt::OtherFocusReason);
             QTest::keyClicks(combo->lineEdit(), "Portland");
             return combo;
         },
         "Portland",
         [](TypingPendingTest& t) { return t.scalar("SELECT CityID FROM Customers WHERE CustomerID=?", {t.ann}); },
         "", QString()},
    };
    auto press = [](QWidget* w, const char* button) { child<QToolButton>(w, button)->click(); };
    const Command commands[] = {
        {"Cancel", [&](QWidget* w) { press(w, "cmdCancel"); }, true},
        {"Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, true},
        {"the close box", [](QWidget* w) { w->close(); }, true},
        {"First", [&](QWidget* w) { press(w, "cmdFirst"); }, true},
        {"Previous", [&](QWidget* w) { press(w, "cmdPrev"); }, true},
        {"Next", [&](QWidget* w) { press(w, "cmdNext"); }, true},
        {"Last", [&](QWidget* w) { press(w, "cmdLast"); }, true},
    };

    for (Typing typing : typings) {
        // The store location and the city are typed as their lists spell them.
        if (typing.typed.isEmpty()) {
            typing.typed = dairyName;
            typing.after = QString::number(dairy);
        }
        if (QLatin1String(typing.what) == QLatin1String("a customer's city"))
            typing.after = QString::number(portland);
        const bool refused = typing.after.isNull();
        for (const Command& command : commands) {
            for (int answer : {vbYes, vbNo, vbCancel}) {
                SCOPED_TRACE(std::string(typing.what) + ", " + command.name + ", answer " + std::to_string(answer));
                exec("UPDATE RecipeIngredients SET Preparation='sifted', TextAmount='2' WHERE RecipeID=100001");
                exec("UPDATE Recipes SET Sodium=5 WHERE RecipeID=100001");
                exec("UPDATE Ingredients SET Sodium=5, Grouping=23 WHERE IngredientID=100001");
                exec("UPDATE Customers SET CityID=NULL WHERE CustomerID=?", {ann});
                QPointer<QWidget> w = typing.open(*this);
                ASSERT_TRUE(w);
                w->activateWindow();
                QApplication::processEvents();
                if (auto* combo = w->findChild<QComboBox*>("Combo1"))
                    combo->setProperty("typed", typing.typed);
                QWidget* typedIn = typing.type(w);
                const QString before = typing.stored(*this).toString();
                EXPECT_EQ(before, typing.before);

                ui->messages.clear();
                ui->msgAnswers = {answer};
                command.run(w);
                QApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

                ASSERT_FALSE(ui->messages.isEmpty());
                EXPECT_EQ(ui->messages.first().prompt, "Save changes first?");
                EXPECT_EQ(ui->messages.first().title, typing.title);
                const bool stays = answer == vbCancel || (answer == vbYes && refused);
                if (answer == vbYes && !refused)
                    EXPECT_EQ(typing.stored(*this).toString(), typing.after);
                else
                    EXPECT_EQ(typing.stored(*this).toString(), before);
                if (stays) {
                    ASSERT_TRUE(w);
                    EXPECT_TRUE(w->isVisible());
                    QWidget* focus = QApplication::focusWidget();
                    EXPECT_TRUE(focus == typedIn || typedIn->isAncestorOf(focus));
                    const auto* box = qobject_cast<QLineEdit*>(typedIn);
                    const QString text = box ? box->text() : static_cast<QComboBox*>(typedIn)->currentText();
                    EXPECT_EQ(text, typing.typed);
                }
                if (w) {
                    // Done with this one: close without saving.
                    ui->msgAnswers = {vbNo};
                    w->close();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                }
                EXPECT_FALSE(w);
            }
        }
    }
}

} // namespace
