// The recipe list at its opening size and at its smallest: every check box,
// button and label whole and inside the window, the list still shown.

#include "recipefixture.h"

#include "recipes/frmReciList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QTreeView>

namespace {

class ReciListLayoutTest : public RecipeTest {
protected:
    static bool inside(const QWidget* w, const QWidget* window)
    {
        return window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size()));
    }
};

} // namespace

TEST_F(ReciListLayoutTest, EveryCaptionAndButtonIsWholeAtTheOpeningAndSmallestSizes)
{
    addRecipe({100001, QStringLiteral("Chicken Soup"), 3, 1, 12.5});
    for (const bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "smallest" : "opening");
        QPointer<frmReciList> w = new frmReciList;
        w->show();
        if (smallest)
            w->resize(0, 0);
        QApplication::processEvents();
        // The smallest size is the window's own, grown only where its
        // controls need more room.
        EXPECT_GE(w->minimumWidth(), 410);
        EXPECT_GE(w->minimumHeight(), 447);
        if (smallest)
            EXPECT_EQ(w->size(), w->minimumSize());
        EXPECT_LE(w->centralWidget()->minimumSizeHint().width(), w->centralWidget()->width());
        EXPECT_LE(w->centralWidget()->minimumSizeHint().height(), w->centralWidget()->height());

        int buttons = 0;
        for (const QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++buttons;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            EXPECT_GE(b->height(), b->minimumSizeHint().height()) << b->objectName().toStdString();
            EXPECT_TRUE(inside(b, w)) << b->objectName().toStdString();
        }
        // Title, Description, Source, Directions, the search buttons, the strip.
        EXPECT_GE(buttons, 13);
        for (const QLabel* l : w->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            QString text = l->text();
            text.remove(QLatin1Char('&'));
            EXPECT_LE(l->fontMetrics().horizontalAdvance(text), l->contentsRect().width()) << text.toStdString();
            EXPECT_TRUE(inside(l, w)) << l->objectName().toStdString();
        }
        const auto* frame = w->findChild<QGroupBox*>(QStringLiteral("fraSearch"));
        ASSERT_TRUE(frame);
        EXPECT_GE(frame->width(), frame->minimumSizeHint().width());
        EXPECT_GT(w->findChild<QTreeView*>(QStringLiteral("lvResults"))->height(), 40);
        delete w.data();
    }
}
