// The customer editor at its opening size and at its smallest, in the C,
// German and Spanish locales: every tab caption and menu title whole with no
// scroll arrows, and on every tab each label, button, frame title and column
// heading whole and inside the window.

#include "sizesinlocales.h"
#include "custtest.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QLocale>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace {

class CustLayoutTest : public CustomerWindowTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        CustomerWindowTest::TearDown();
    }
    static QString shown(QString text) { return text.remove(QLatin1Char('&')); }
    static bool inside(const QWidget* w, const QWidget* window)
    {
        return window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size()));
    }
    // Each caption against the room its tab has, as the style draws it.
    static void expectTabsWhole(QTabWidget* tabs)
    {
        QTabBar* bar = tabs->tabBar();
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            EXPECT_FALSE(arrow->isVisible()) << "scroll arrows shown";
        const QFontMetrics fm(bar->font());
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(shown(bar->tabText(i)).toStdString());
            const QRect r = bar->tabRect(i);
            // The caption and the room the style keeps on either side of it.
            const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
            EXPECT_GE(r.width(), fm.horizontalAdvance(shown(bar->tabText(i))) + space);
            EXPECT_TRUE(bar->rect().contains(r)) << r.x() << "+" << r.width() << " in " << bar->width();
        }
        EXPECT_TRUE(inside(bar, tabs->window()));
    }
    // What the tab shows: labels, buttons and frame titles.
    static void expectPageWhole(QWidget* page)
    {
        QWidget* window = page->window();
        for (const QLabel* l : page->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull())
                continue;
            const QString text = l->textFormat() == Qt::PlainText ? l->text() : shown(l->text());
            EXPECT_LE(l->fontMetrics().horizontalAdvance(text), l->contentsRect().width())
                << l->objectName().toStdString() << " \"" << text.toStdString() << "\"";
            EXPECT_TRUE(inside(l, window)) << l->objectName().toStdString();
        }
        for (const QAbstractButton* b : page->findChildren<QAbstractButton*>()) {
            if (!b->isVisible() || b->objectName().startsWith(QLatin1String("qt_")) || b->text().isEmpty())
                continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            EXPECT_TRUE(inside(b, window)) << b->objectName().toStdString();
        }
        for (const QGroupBox* g : page->findChildren<QGroupBox*>()) {
            if (!g->isVisible())
                continue;
            EXPECT_GE(g->width(), g->minimumSizeHint().width()) << g->objectName().toStdString();
            EXPECT_TRUE(inside(g, window)) << g->objectName().toStdString();
        }
        // Each shown column heading in its section, the section in the view.
        for (const QHeaderView* h : page->findChildren<QHeaderView*>()) {
            if (!h->isVisible() || h->orientation() != Qt::Horizontal)
                continue;
            const int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            for (int i = 0; i < h->count(); ++i) {
                if (h->isSectionHidden(i))
                    continue;
                const QString text = h->model()->headerData(i, Qt::Horizontal).toString();
                SCOPED_TRACE(h->parentWidget()->objectName().toStdString() + " \"" + text.toStdString() + "\"");
                EXPECT_GE(h->sectionSize(i), h->fontMetrics().horizontalAdvance(text) + margins);
                EXPECT_GE(h->sectionViewportPosition(i), 0);
                EXPECT_LE(h->sectionViewportPosition(i) + h->sectionSize(i), h->viewport()->width());
            }
        }
    }
    // Every menu title in the bar, none moved to its overflow button.
    static void expectMenusWhole(QWidget* window)
    {
        const QMenuBar* bar = window->findChild<QMenuBar*>();
        ASSERT_TRUE(bar);
        for (QAction* menu : bar->actions()) {
            const QRect r = bar->actionGeometry(menu);
            EXPECT_TRUE(!r.isEmpty() && bar->rect().contains(r)) << shown(menu->text()).toStdString();
        }
    }

    QLocale saved;
};

} // namespace

TEST_F(CustLayoutTest, EveryTabCaptionAndLabelIsWholeAtTheOpeningAndSmallestSizes)
{
    const int ann = customer("Ann", "Lee");
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany),
                                  QLocale(QLocale::Spanish, QLocale::Spain)}) {
        QLocale::setDefault(locale);
        for (const bool smallest : {false, true}) {
            SCOPED_TRACE(locale.name().toStdString() + (smallest ? " smallest" : " opening"));
            frmCustDetail* d = openDetail("edit", ann);
            ASSERT_TRUE(d);
            if (smallest)
                d->resize(0, 0);
            QApplication::processEvents();
            EXPECT_EQ(d->minimumHeight(), 475);
            EXPECT_GE(d->minimumWidth(), 645);
            if (smallest)
                EXPECT_EQ(d->size(), d->minimumSize());
            // Nothing squeezed below what its layout needs.
            EXPECT_LE(d->centralWidget()->minimumSizeHint().width(), d->centralWidget()->width());
            expectMenusWhole(d);
            auto* tabs = child<QTabWidget>(d, "SSTab1");
            for (int tab = 0; tab < tabs->count(); ++tab) {
                SCOPED_TRACE(tab);
                tabs->setCurrentIndex(tab);
                QApplication::processEvents();
                expectTabsWhole(tabs);
                expectPageWhole(tabs->currentWidget());
            }
            d->close();
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

// The customer list at its opening size and at its smallest, in the C,
// Dutch, French and German locales: every caption and button whole and
// inside the window, Close included.
TEST_F(CustLayoutTest, TheListIsWholeAtItsOpeningAndSmallestSizes)
{
    customer("Ann", "Lee", "555-0100");
    checkAtOpeningAndSmallestSizes([this] { return openList(); },
                                   [this](QWidget* w) {
                                       auto* list = static_cast<frmCustList*>(w);
                                       EXPECT_GE(list->minimumWidth(), 387);
                                       EXPECT_GE(list->minimumHeight(), 440);
                                       EXPECT_LE(list->centralWidget()->minimumSizeHint().width(),
                                                 list->centralWidget()->width());
                                       expectMenusWhole(list);
                                       expectPageWhole(list->centralWidget());
                                   },
                                   [](QWidget* list) {
                                       list->close();
                                       QApplication::processEvents();
                                       QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                                   });
}
