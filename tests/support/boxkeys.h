#pragma once
// Keys a window's boxes leave to the window (a list's record keys from its
// search and date boxes). The check runs under the key bindings of the
// platform's theme: where they give a line box one of the keys (Ctrl+E the
// end of the line and Ctrl+D delete under X11, Ctrl+Y redo elsewhere), a
// plain line box is first shown to take it, so the check is not idle.

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <gtest/gtest.h>

// True when `box` takes `key` as its own: before the shortcuts, as it
// answers the window system's question, or, when `typed`, as a key that
// reaches it (a line box's text or cursor moves).
inline bool boxTakesKey(QWidget* box, const QKeySequence& key, bool typed)
{
    const QKeyCombination combo = key[0];
    QKeyEvent question(QEvent::ShortcutOverride, combo.key(), combo.keyboardModifiers());
    question.ignore();
    QApplication::sendEvent(box, &question);
    if (question.isAccepted() || !typed)
        return question.isAccepted();
    auto* line = qobject_cast<QLineEdit*>(box);
    const QString text = line ? line->text() : QString();
    const int cursor = line ? line->cursorPosition() : 0;
    QKeyEvent press(QEvent::KeyPress, combo.key(), combo.keyboardModifiers());
    QApplication::sendEvent(box, &press);
    return line && (line->text() != text || line->cursorPosition() != cursor);
}

// A key reaches a box as typed when no command of the window takes it: a
// key the theme binds for a line box is sent to each box only while the
// window's command for it is disabled, so that the check runs nothing.
inline void expectBoxesLeaveKeys(QWidget* window, const QStringList& boxes, const QList<QKeySequence>& keys)
{
    QLineEdit plain("Kohlrouladen");
    const struct {
        QKeySequence::StandardKey binding;
        QKeySequence key;
    } bound[] = {{QKeySequence::MoveToEndOfLine, QKeySequence(Qt::CTRL | Qt::Key_E)},
                 {QKeySequence::Delete, QKeySequence(Qt::CTRL | Qt::Key_D)},
                 {QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)}};
    QList<QKeySequence> lineKeys;
    for (const auto& b : bound)
        if (QKeySequence::keyBindings(b.binding).contains(b.key)) {
            lineKeys << b.key;
            plain.setCursorPosition(0);
            EXPECT_TRUE(boxTakesKey(&plain, b.key, true)) << b.key.toString().toStdString();
        }
    auto commandOff = [window](const QKeySequence& key) {
        for (const QAction* a : window->findChildren<QAction*>())
            if (a->shortcut() == key && a->isEnabled())
                return false;
        return true;
    };

    for (const QString& name : boxes) {
        auto* box = window->findChild<QWidget*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        auto* line = qobject_cast<QLineEdit*>(box);
        if (line)
            line->setText("Kohlrouladen");
        for (const QKeySequence& key : keys) {
            if (line)
                line->setCursorPosition(0);
            EXPECT_FALSE(boxTakesKey(box, key, lineKeys.contains(key) && commandOff(key)))
                << name.toStdString() << " " << key.toString().toStdString();
        }
    }
}
