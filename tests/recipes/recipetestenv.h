/*
 * A base for gtest fixtures that writes ingredient, recipe and recipe-line rows through exec,
 * opens a frmRecipe window, and drives its child widgets, found by object name, with key and mouse
 * events sent to them. A test adds its rows first, then calls open, and only then uses the widget
 * helpers, since they all dereference editor. The editor is held in a QPointer, so if the window
 * has already destroyed itself the pointer reads null and TearDown skips it. Results are read back
 * through the grid text and the prompts recorded in ui->messages.
 */
#pragma once
// A program folder with a few ingredients and recipes, and helpers that
// drive the recipe editor's widgets by name as a user would.

#include "testenv.h"

#include "recipes/frmRecipe.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>

class RecipeEditorTest : public ProgramFolderTest {
protected:
    // The window is destroyed here, before the base class tears down the program folder. Its
    // delete-on-close flag is cleared first.
    void TearDown() override
    {
        if (editor) {
            editor->setAttribute(Qt::WA_DeleteOnClose, false);
            delete editor.data();
        }
        ProgramFolderTest::TearDown();
    }

    // Ingredient with 100 g serving size unless told otherwise.
    void addIngredient(int id, const QString& name, double calories, double fat, QVariant cup = 240,
                       QVariant small = QVariant(), QVariant medium = 150, QVariant large = QVariant(),
                       double unitQuantity = 100)
    {
        // Placeholders bind in list order. The serving is unitQuantity grams and the plural name
        // is the name plus "s". Grouping is 23, and every nutrient except calories and total fat
        // is 0. The medium argument fills the Whole1GMet column.
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, SatFat, "
             "Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, "
             "Cup_1, Small, Whole1GMet, Large, Grouping) VALUES (?,?,?,?,?,?,0,0,0,0,0,0,0,0,0,0,0,0,?,?,?,?,23)",
             {id, name, name + "s", unitQuantity, calories, fat, cup, small, medium, large});
    }
    void addRecipe(int id, const QString& title, int servings, int category = 1, double calories = 0,
                   double fat = 0, double cost = 0, const QString& keywords = QString())
    {
        // StorageID is fixed at 1, ExMeats at 1.5 and DietPoints at 2; the other nutrients are 0.
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Calories, TotalFat, "
             "SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, "
             "Alcohol, ExMeats, DietPoints, Keywords) VALUES (?,?,?,1,?,?,?,?,0,0,0,0,0,0,0,0,0,0,0,0,1.5,2,?)",
             {id, title, category, servings, cost, calories, fat, keywords});
    }
    void addLine(int recipe, int ingredient, int subRecipe, const QString& amount, int unit,
                 const QString& prep, int order)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (?,?,?,?,?,?,?,?)",
             {recipe, ingredient, subRecipe, amount.isEmpty() ? 0.0 : amount.toDouble(), amount, unit, prep, order});
    }

    // Flour, and an apple cake of 4 servings (Calories 250 stored) with one
    // line of 2 cups of it.
    void addAppleCake(int id)
    {
        addIngredient(1, "Flour", 364, 1);
        addRecipe(id, "Apple Cake", 4, 3, 250, 5, 12.5);
        addLine(id, 1, 0, "2", 42, "sifted", 1);
    }

    // The fields are set before show() so the window reads them as it opens. processEvents lets
    // the show and activation be handled before the test goes on.
    frmRecipe* open(const QString& command, int id, RecordSet* nav = nullptr)
    {
        editor = new frmRecipe;
        editor->psCommand = command;
        editor->plEditID = id;
        editor->prsNav = nav;
        editor->resize(900, 640);
        editor->show();
        editor->activateWindow();
        QApplication::processEvents();
        return editor;
    }

    template <class T = QWidget>
    T* w(const char* name) const
    {
        // The EXPECT is non-fatal, so on a missing name the test fails but goes on, and the caller
        // gets nullptr.
        T* found = editor->findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QLineEdit* box(const char* name) const { return w<QLineEdit>(name); }
    QTableWidget* grid() const { return w<QTableWidget>("MSFlexGrid1"); }

    static void key(QWidget* target, int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // sendEvent delivers at once to target itself, whatever widget holds the focus.
        QKeyEvent press(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(target, &press);
        QApplication::processEvents();
    }
    static void typeText(QWidget* target, const QString& text)
    {
        for (QChar c : text) {
            // Each character goes with key code 0 and only its text; events are processed once,
            // after the whole string.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
        }
        QApplication::processEvents();
    }
    // Clicks a cell of the grid (rows counted from 1, as the cook sees them).
    void clickCell(int row, int col)
    {
        QTableWidget* g = grid();
        // Row 1 maps to model row 0. The press and release land on the cell's centre, in viewport
        // coordinates.
        const QRect r = g->visualRect(g->model()->index(row - 1, col));
        QMouseEvent press(QEvent::MouseButtonPress, r.center(), g->viewport()->mapToGlobal(r.center()), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, r.center(), g->viewport()->mapToGlobal(r.center()),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &release);
        QApplication::processEvents();
    }
    // Moves the focus as a click on another control would, running the
    // leaving check of the control that has it.
    void clickOn(QWidget* target)
    {
        // The window system moves the focus before the press is delivered.
        if (target->focusPolicy() & Qt::ClickFocus)
            target->setFocus(Qt::MouseFocusReason);
        // The point (2,2) lies just inside the target's top-left corner.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
        QApplication::processEvents();
    }
    QWidget* focused() const { return QApplication::focusWidget(); }
    QString cell(int row, int col) const { return editor->gridText(row, col); }
    QStringList prompts() const
    {
        QStringList p;
        // The prompts come in the order the messages were recorded.
        for (const ShownMessage& m : ui->messages)
            p << m.prompt;
        return p;
    }

    QPointer<frmRecipe> editor;
};
