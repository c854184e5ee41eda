#pragma once
// The recipe tests' rows (reciperows.h) with scripted message boxes and
// dialogs, and helpers to reach a window's widgets by object name.

#include "listrows.h"
#include "reciperows.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTreeView>
#include <QWidget>

class RecipeTest : public RecipeRowsTest, public ScriptedUi {};

template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

inline void click(QWidget* w, const char* name)
{
    if (auto* b = child<QAbstractButton>(w, name))
        b->click();
}

inline void trigger(QWidget* w, const char* name)
{
    if (auto* a = child<QAction>(w, name))
        a->trigger();
}


