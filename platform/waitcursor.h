#pragma once
// The wait cursor while the program waits for a data file another program
// holds (platform/busywait.h): from the first moment of the wait until the
// program handles events again. Header only, so that the test main sets it
// as the program does.

#include "platform/busywait.h"

#include <QApplication>
#include <QCursor>
#include <QThread>
#include <QTimer>

inline void showWaitCursorForBusyWait()
{
    // A wait on another thread has no window of its own to show it on.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait holds up the event loop: the cursor goes once it runs again,
    // which the message after a wait in vain does as it shows.
    QTimer::singleShot(0, qApp, [] { QApplication::restoreOverrideCursor(); });
}

// Sets the sign for the whole program; call once at start.
inline void showWaitCursorOnBusyWaits()
{
    setBusyWaitSign(&showWaitCursorForBusyWait);
}
