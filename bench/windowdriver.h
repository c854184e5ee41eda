#pragma once
// Driving the real windows in a benchmark as a user does: buttons clicked,
// rows clicked and keys typed on the focused list, each window painted.
// A missing window or control ends the run with its name.

#include <QAbstractItemView>
#include <QString>
#include <QWidget>
#include <functional>

// Lets queued events run (layouts, deferred fills).
void settle();
// The visible top-level window of that object name, or nullptr.
QWidget* topLevel(const char* name);
// The same, ending the run when it is not open.
QWidget* openWindow(const char* name);
// Closes the named windows that are open, in the order given.
void closeWindows(std::initializer_list<const char*> names);

[[noreturn]] void missing(const char* what);
// Called before a missing window or control ends the run (to say more).
extern std::function<void()> onMissing;

template <typename T>
T* child(QWidget* w, const char* name)
{
    T* c = w ? w->findChild<T*>(QLatin1String(name)) : nullptr;
    if (!c)
        missing(name);
    return c;
}

// Shown, laid out and painted: what the user sees.
void paint(QWidget* w);
void click(QWidget* w, const char* button);
// A menu command of the window, by its action's object name.
void trigger(QWidget* w, const char* action);
// A key typed on the widget (given the focus first).
void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A click on a list's row (scrolled into view first), with modifiers for
// Shift- or Ctrl-clicks.
void clickRow(QAbstractItemView* lv, int row, Qt::KeyboardModifiers mods = Qt::NoModifier);
// A click on the heading of a list's column.
void clickHeader(QAbstractItemView* lv, int column);
// The id a list keeps for the row (its first column's user data), 0 when none.
qint64 rowId(QAbstractItemView* lv, int row);
int rowCount(QAbstractItemView* lv);

// Resident memory of the process and its peak, in MB.
double residentMB();
double peakResidentMB();
