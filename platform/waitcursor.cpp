#include "platform/waitcursor.h"

#include "platform/busywait.h"

#include <QApplication>
#include <QCursor>
#include <QThread>
#include <QTimer>

namespace {

void showWaitCursorForBusyWait()
{
    // A wait on another thread has no window of its own to show it on.
    if (!qApp || QThread::currentThread() != qApp->thread())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait holds up the event loop: the cursor goes once it runs again,
    // which the message after a wait in vain does as it shows.
    QTimer::singleShot(0, qApp, [] { QApplication::restoreOverrideCursor(); });
}

} // namespace

void showWaitCursorOnBusyWaits()
{
    setBusyWaitSign(&showWaitCursorForBusyWait);
}
