#include "menus/menusidebar.h"

#include "sharedui/artwork.h"

#include <QEvent>
#include <QLabel>

namespace {

// The strip is drawn for the label's own height: a picture taller than the
// label would stand centred in it, its foot (where the caption begins) cut.
class SideBarPainter : public QObject {
public:
    SideBarPainter(QLabel* bar, const QString& caption) : QObject(bar), m_bar(bar), m_caption(caption)
    {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == m_bar && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            repaint();
        return false;
    }

private:
    void repaint()
    {
        if (m_bar->pixmap().height() != m_bar->height())
            m_bar->setPixmap(sideBarPicture(m_bar->height(), m_caption, SideBarColour::Red));
    }
    QLabel* m_bar;
    QString m_caption;
};

} // namespace

void keepMenuSideBar(QLabel* bar, const QString& caption)
{
    // Its picture never makes the window taller.
    QSizePolicy policy = bar->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    bar->setSizePolicy(policy);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    new SideBarPainter(bar, caption);
}
