/*
 * Lets the window's record shortcuts (Ctrl+N, E, D, Y and P) act while a line edit, spin box or
 * combo box has focus. For those keys, the filter ignores the ShortcutOverride event so the field
 * does not claim them and the window's shortcut runs. It also takes the KeyPress, so the field
 * never acts on the key.
 */
#include "sharedui/recordkeys.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace {

class RecordKeysToWindow : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(e);
        // Compares the full key with its modifiers, so Ctrl+Shift+N does not match.
        if (!recordKeys().contains(QKeySequence(key->keyCombination())))
            return false;
        // Not taken here: the window's shortcut acts, as from the list. A key
        // no shortcut took (its command disabled) does nothing anywhere.
        if (e->type() == QEvent::ShortcutOverride)
            e->ignore();
        else
            e->accept();
        return true;
    }
};

} // namespace

QList<QKeySequence> recordKeys()
{
    static const QList<QKeySequence> keys{
        QKeySequence(Qt::CTRL | Qt::Key_N), QKeySequence(Qt::CTRL | Qt::Key_E), QKeySequence(Qt::CTRL | Qt::Key_D),
        QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::Key_P)};
    return keys;
}

void leaveRecordKeysToWindow(QWidget* area)
{
    // All matching fields share one filter, parented to the area; only children that exist at the
    // time of this call get it.
    auto* filter = new RecordKeysToWindow(area);
    for (QWidget* w : area->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(filter);
}
