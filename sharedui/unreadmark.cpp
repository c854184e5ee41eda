/*
 * Makes, places and shows or hides the "could not be read" label beside a box. markUnread looks
 * for the label by name among the box's parent's children, and makes it through makeUnreadMark the
 * first time it is shown. It then places the label in the layout that holds the box: in a grid,
 * the box and label share the box's old cell inside a new row layout; in a box layout, the label
 * goes right after the box. In any other layout it stays unplaced.
 */
#include "sharedui/unreadmark.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

namespace {

// The layout that holds `w` itself, searched from `layout` down.
QLayout* holderOf(QLayout* layout, QWidget* w)
{
    if (!layout)
        return nullptr;
    // indexOf only sees direct items, so nested layouts are searched one by one below.
    if (layout->indexOf(w) >= 0)
        return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = holderOf(layout->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

} // namespace

void markUnread(QWidget* box, bool unread)
{
    QWidget* parent = box->parentWidget();
    const QString name = box->objectName() + QStringLiteral("Unread");
    // The label's parent is the box's parent (see makeUnreadMark), so a direct-child lookup by
    // name finds it.
    auto* mark = parent->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    if (!mark) {
        // A box that was never marked unread gets no label at all.
        if (!unread)
            return;
        mark = makeUnreadMark(box);
        QLayout* holder = holderOf(parent->layout(), box);
        if (auto* grid = qobject_cast<QGridLayout*>(holder)) {
            // The box and its mark share the grid cell that held the box.
            int row = 0, column = 0, rows = 0, columns = 0;
            // The old span is kept, so the pair covers as many rows and columns as the box did.
            grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
            grid->removeWidget(box);
            auto* pair = new QHBoxLayout;
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(box);
            pair->addWidget(mark);
            grid->addLayout(pair, row, column, rows, columns);
        } else if (auto* line = qobject_cast<QBoxLayout*>(holder)) {
            line->insertWidget(line->indexOf(box) + 1, mark);
        }
    }
    mark->setVisible(unread);
}

QLabel* makeUnreadMark(QWidget* box)
{
    auto* mark = new QLabel(QStringLiteral("could not be read"), box->parentWidget());
    mark->setObjectName(box->objectName() + QStringLiteral("Unread"));
    mark->setVisible(false);
    return mark;
}
