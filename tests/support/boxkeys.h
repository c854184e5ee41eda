#pragma once
// Keys a window's boxes leave to the window (a list's record keys from its
// search and date boxes). The check runs under the key bindings of the
// platform's theme: where they give a line box one of the keys (Ctrl+E the
// end of the line and Ctrl+D delete under X11, Ctrl+Y redo elsewhere), a
// plain line box is first shown to take it, so the check is not idle.

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <gtest/gtest.h>

// True when `box` takes `key` as its own, as it answers the window system's
// question before a shortcut acts.
inline bool boxTakesKey(QWidget* box, const QKeySequence& key)
{
    const QKeyCombination combo = key[0];
    QKeyEvent e(QEvent::ShortcutOverride, combo.key(), combo.keyboardModifiers());
    e.ignore();
    QApplication::sendEvent(box, &e);
    return e.isAccepted();
}

inline void expectBoxesLeaveKeys(QWidget* window, const QStringList& boxes, const QList<QKeySequence>& keys)
{
    QLineEdit plain("Kohlrouladen");
    plain.setCursorPosition(0);
    const struct {
        QKeySequence::StandardKey binding;
        QKeySequence key;
    } bound[] = {{QKeySequence::MoveToEndOfLine, QKeySequence(Qt::CTRL | Qt::Key_E)},
                 {QKeySequence::Delete, QKeySequence(Qt::CTRL | Qt::Key_D)},
                 {QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)}};
    for (const auto& b : bound)
        if (QKeySequence::keyBindings(b.binding).contains(b.key))
            EXPECT_TRUE(boxTakesKey(&plain, b.key)) << b.key.toString().toStdString();

    for (const QString& name : boxes) {
        auto* box = window->findChild<QWidget*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setText("Kohlrouladen");
            line->setCursorPosition(0);
        }
        for (const QKeySequence& key : keys)
            EXPECT_FALSE(boxTakesKey(box, key)) << name.toStdString() << " " << key.toString().toStdString();
    }
}
