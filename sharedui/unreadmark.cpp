#include "sharedui/unreadmark.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>

namespace {

// The layout that holds `box` directly, searched from its parent's.
QLayout* holder(QWidget* box)
{
    QWidget* parent = box->parentWidget();
    if (!parent)
        return nullptr;
    for (QLayout* l : parent->findChildren<QLayout*>())
        if (l->indexOf(box) >= 0)
            return l;
    return parent->layout() && parent->layout()->indexOf(box) >= 0 ? parent->layout() : nullptr;
}

} // namespace

void markUnread(QWidget* box, bool unread)
{
    QWidget* window = box->window();
    const QString name = box->objectName() + QStringLiteral("Unread");
    auto* mark = window->findChild<QLabel*>(name);
    if (!mark) {
        if (!unread)
            return;
        mark = new QLabel(QStringLiteral("could not be read"), box->parentWidget());
        mark->setObjectName(name);
        QLayout* layout = holder(box);
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            // The box and its mark share the box's cell.
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(box), &row, &column, &rows, &columns);
            grid->removeWidget(box);
            auto* pair = new QHBoxLayout;
            pair->setContentsMargins(0, 0, 0, 0);
            pair->addWidget(box);
            pair->addWidget(mark);
            grid->addLayout(pair, row, column, rows, columns);
        } else if (auto* line = qobject_cast<QBoxLayout*>(layout)) {
            line->insertWidget(line->indexOf(box) + 1, mark);
        }
    }
    mark->setVisible(unread);
}
