#include "platform/modal.h"
#include "platform/backend.h"
#include "platform/msgboxwindow.h"

#include <QApplication>
#include <QWidget>

void showModal(QWidget* window, QWidget* owner)
{
    platform().showModal(window, owner);
}

void giveActivationBack(QWidget* window)
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || (modal && modal != window))
        return;
    // A box asked before the window manager's focus event comes stands over it.
    noteMsgBoxOwner(window);
    window->activateWindow();
    // Otherwise Qt would go on naming the hidden window active, and the
    // window's shortcuts would not work.
    if (QApplication::activeWindow() != window)
        QApplication::setActiveWindow(window);
}
