#pragma once
// Whether a window shows every caption whole at its present size: each label,
// button, check box and list heading as wide as its text needs (a wrapping
// label as tall), and each of them and each list inside the window, not
// running into its edge.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace captionfit {

inline QString nameOf(const QWidget* w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// What is cut or runs past the window's edge, one line each; empty when all is whole.
inline QStringList cutCaptions(QWidget* window)
{
    QStringList cut;
    const QRect inside = window->rect();
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(window) || w->inherits("QTipLabel"))
            continue;
        const QRect at(w->mapTo(window, QPoint(0, 0)), w->size());
        bool checked = false;
        if (auto* label = qobject_cast<QLabel*>(w); label && !label->text().trimmed().isEmpty()) {
            checked = true;
            const bool whole = label->wordWrap() ? label->heightForWidth(label->width()) <= label->height()
                                                 : label->sizeHint().width() <= label->width();
            if (!whole)
                cut << nameOf(w) + QStringLiteral(" \"") + label->text() + QStringLiteral("\" is cut");
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
            checked = true;
            if (button->sizeHint().width() > button->width())
                cut << nameOf(w) + QStringLiteral(" \"") + button->text() + QStringLiteral("\" is cut");
        } else if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
            checked = true;
            if (auto* header = view->findChild<QHeaderView*>(); header && header->isVisible()
                && header->orientation() == Qt::Horizontal) {
                for (int i = 0; i < header->count(); ++i) {
                    if (header->isSectionHidden(i))
                        continue;
                    const QString heading = view->model()->headerData(i, Qt::Horizontal).toString();
                    const int need = header->fontMetrics().horizontalAdvance(heading);
                    if (header->sectionSize(i) < need)
                        cut << nameOf(w) + QStringLiteral(" heading \"") + heading + QStringLiteral("\" is cut");
                }
            }
        }
        if (checked && !inside.contains(at))
            cut << nameOf(w) + QStringLiteral(" runs past the window's edge");
    }
    return cut;
}

} // namespace captionfit
