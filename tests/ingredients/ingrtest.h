#pragma once
// Shared set-up of the ingredient window tests: data helpers and widget lookup.

#include "testenv.h"
#include "windowfocus.h"

#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngrList.h"
#include "ingredients/openingredient.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QLocale>
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class IngredientWindowTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QLocale::setDefault(savedLocale);
        ProgramFolderTest::TearDown();
    }
    QLocale savedLocale;   // a test may switch the locale; the next starts from this one

    void ingredient(int id, const QString& name, double calories = 10, int grouping = 23)
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, "
             "SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, "
             "Alcohol, Cup_1, Small, Whole1GMet, Large, Grouping, WhenUpdated, ToUpload) "
             "VALUES (?,?,?,100,?,0,0,0,0,0,0,0,0,0,0,0,0,0,100,50,60,70,?,'200001010000',-1)",
             {id, name, name + "s", calories, grouping});
    }
    void recipe(int id, const QString& title, int servings = 1)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Cost) VALUES (?,?,?,0,0)", {id, title, servings});
    }
    void uses(int recipeId, int ingredientId, double cups = 1)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES (?,?,0,?,42)",
             {recipeId, ingredientId, cups});
    }

    // Every row of each table, each column quoted as stored, for comparing
    // the data file before and after.
    QStringList dump(const QStringList& tables)
    {
        QStringList out;
        for (const QString& table : tables) {
            const QString names = scalar("SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') "
                                         "FROM pragma_table_info(?)", {table}).toString();
            out << table
                << scalar(QStringLiteral("SELECT group_concat(r, char(10)) FROM (SELECT %1 AS r FROM %2 ORDER BY 1)")
                              .arg(names, table))
                       .toString();
        }
        return out;
    }

    // The tables an ingredient save and its batch may write.
    QStringList dataFile() { return dump({"Ingredients", "Recipes", "RecipeIngredients"}); }
    int batches() const { return int(ui->modalsShown.count("frmUpdRecipeNutr")); }
    QVariant stored(const char* column, int id = 100001)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=?").arg(column), {id});
    }
    static void tab(QWidget* box)
    {
        keyWithText(box, Qt::Key_Tab);
        settle();
    }

    static frmIngrList* ingrListWindow() { return windowOf<frmIngrList>(windowDirectory().fIngrList); }
    static frmIngrDetail* ingrDetailWindow() { return windowOf<frmIngrDetail>(windowDirectory().fIngrDetail); }

    // The module's list as the main window opens it.
    static frmIngrList* openIngredientList()
    {
        auto* list = new frmIngrList;
        list->bSelectMode = false;
        windowDirectory().fIngrList = list;
        list->show();
        list->activateWindow();
        QCoreApplication::processEvents();
        return list;
    }

    template <typename T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }

    // Lets the queued focus changes and deletions run, as between keystrokes.
    static void settle()
    {
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The editor opened as the list opens it, and active.
    static frmIngrDetail* openEditor(const QString& command, int id)
    {
        openIngredientDetail(command, id, nullptr);
        frmIngrDetail* d = ingrDetailWindow();
        d->activateWindow();
        settle();
        return d;
    }
    // Typed as the user does, the box left holding the text.
    static QLineEdit* type(QWidget* d, const char* name, const QString& text)
    {
        auto* box = child<QLineEdit>(d, name);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        for (QChar c : text)
            keyWithText(box, c.toUpper().unicode(), QString(c));
        return box;
    }
};
