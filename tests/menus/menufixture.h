#pragma once
// The menu tests' rows (menurows.h) with scripted message boxes and dialogs,
// and helpers to reach the menu windows' widgets by object name.

#include "menurows.h"
#include "testenv.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

#include "listrows.h"
#include <QWidget>

class MenuTest : public MenuRowsTest, public ScriptedUi {
protected:
    void TearDown() override
    {
        deleteOpenWindows();
        MenuRowsTest::TearDown();
    }
    // Windows the test left open; deleting one may delete others it owns.
    static void deleteOpenWindows()
    {
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")))
                open << w;
        for (const QPointer<QWidget>& w : open)
            delete w.data();
    }
};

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


inline QTreeWidgetItem* rowWithText(QTreeWidget* lv, const QString& text, int column = 0)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(column) == text)
            return lv->topLevelItem(i);
    return nullptr;
}

// Makes `text` the only selected row of `lv` (and its current row).
inline void selectRow(QAbstractItemView* lv, const QString& text, int column = 0)
{
    const int row = listRowOf(lv, text, column);
    ASSERT_GE(row, 0) << text.toStdString();
    selectListRow(lv, row, true);
}
