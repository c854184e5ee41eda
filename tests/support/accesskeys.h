#pragma once
// The access keys a window offers at one moment: every "&x" of a shown
// button, label, group box, tab or menu-bar title. Two holders of one key
// make Alt+x ambiguous, so it only moves the focus and a menu never opens;
// a disabled button counts, as it may be enabled at any time.

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace accesskeys {

inline QChar keyOf(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&')
            continue;
        if (text[i + 1] == u'&') {
            ++i;
            continue;
        }
        return text[i + 1].toLower();
    }
    return {};
}

// "x: holder, holder" for each key held more than once by what is shown.
inline QStringList clashes(QWidget* window)
{
    QMap<QChar, QStringList> holders;
    auto note = [&](const QString& text, const QString& who) {
        const QChar k = keyOf(text);
        if (!k.isNull())
            holders[k] << who;
    };
    auto shown = [window](QWidget* w) { return w->isVisibleTo(window) && w->window() == window; };
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
        if (shown(b))
            note(b->text(), b->objectName());
    for (QLabel* l : window->findChildren<QLabel*>())
        if (shown(l) && l->buddy())
            note(l->text(), l->objectName());
    for (QGroupBox* g : window->findChildren<QGroupBox*>())
        if (shown(g))
            note(g->title(), g->objectName());
    for (QTabBar* t : window->findChildren<QTabBar*>())
        if (shown(t))
            for (int i = 0; i < t->count(); ++i)
                if (t->isTabVisible(i) && t->isTabEnabled(i))
                    note(t->tabText(i), QStringLiteral("tab ") + t->tabText(i));
    for (QMenuBar* m : window->findChildren<QMenuBar*>())
        for (QAction* a : m->actions())
            if (a->isVisible())
                note(a->text(), QStringLiteral("menu ") + a->text());
    QStringList out;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        if (it.value().size() > 1)
            out << QString(it.key()) + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return out;
}

} // namespace accesskeys
