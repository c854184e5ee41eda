/*
 * Installs one application-wide event filter that turns Return or Enter on a focused, enabled push
 * or tool button into an animated click. Dialog push buttons that are default or auto-default are
 * left to Qt's own handling.
 */
#include "sharedui/buttonkeys.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace {

class EnterPressesButtons : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Keypad Enter carries KeypadModifier, so that flag is masked out; any other modifier,
        // such as Shift, leaves the key alone.
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled())
            return false;
        // A dialog's default and auto-default push buttons take Enter
        // themselves; the others ignore it like buttons outside dialogs.
        if (auto* push = qobject_cast<QPushButton*>(button);
            push && (push->isDefault() || push->autoDefault()) && qobject_cast<QDialog*>(button->window()))
            return false;
        if (!qobject_cast<QPushButton*>(button) && !qobject_cast<QToolButton*>(button))
            return false;
        button->animateClick();
        // Returning true consumes the key so that nothing else in the window acts on it as well.
        return true;
    }
};

} // namespace

void pressButtonsOnEnter()
{
    // Owned by qApp, the filter lives as long as the application and sees key presses for every
    // object.
    qApp->installEventFilter(new EnterPressesButtons(qApp));
}
