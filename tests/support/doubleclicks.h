#pragma once
// Clicks as the window system delivers them, with timestamps the test sets:
// the two clicks of a double click, or two clicks a double-click time apart,
// without waiting that time.

#include "waits.h"

#include <QApplication>
#include <QStyleHints>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace clicks {

// A timestamp past every click sent so far (QTest's included), so that no
// earlier press makes a double click with the next one.
inline int freshTimestamp()
{
    QTest::lastMouseTimestamp += 100000;
    return QTest::lastMouseTimestamp;
}

inline int interval()
{
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

// A press and release on `w` at `pos` (its own coordinates, or its centre),
// delivered to its window at `timestamp`.
inline void click(QWidget* w, int timestamp, QPoint pos = {})
{
    if (pos.isNull())
        pos = w->rect().center();
    QWindow* window = w->window()->windowHandle();
    const QPointF global = w->mapToGlobal(QPointF(pos));
    const QPointF local = window->mapFromGlobal(global);
    qt_handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress, {},
                        timestamp);
    qt_handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease, {},
                        timestamp + 1);
    QApplication::processEvents();
    QTest::lastMouseTimestamp = qMax(QTest::lastMouseTimestamp, timestamp + 1);
}

// Moves `window` so that `part` of it lies under the global point `at`, as a
// window opens where the pointer is.
inline void placeUnder(QWidget* window, QWidget* part, QPoint at)
{
    window->move(window->pos() + at - part->mapToGlobal(part->rect().center()));
    // A window manager moves it a moment later.
    waits::until([&] { return part->mapToGlobal(part->rect().center()) == at; });
}

// Keys typed as the window system delivers them, to whatever window `w`
// belongs to, as the keyboard focus has them.
inline void type(QWidget* w, const QString& text)
{
    QWindow* window = w->window()->windowHandle();
    for (QChar ch : text)
        QTest::keyClick(window, ch.toLatin1());
}

// Keys typed as the window system delivers them, to the window that has the
// keyboard now.
inline void typeWhereTheKeyboardIs(const QString& text)
{
    for (QChar ch : text)
        QTest::keyClick(QGuiApplication::focusWindow(), ch.toLatin1());
}

} // namespace clicks
