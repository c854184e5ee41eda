// At its opening size and at its smallest, the planner shows every caption,
// check box, button, tab and heading whole, and its Menu Items whole: the
// storage headers and the standard recipes' titles, a side dish's too.

#include "sizesinlocales.h"
#include "plannerfixture.h"
#include "../sharedui/captionfit.h"

#include "menus/frmMenuList.h"
#include "platform/longtext.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QToolButton>

namespace {

// The titles of the standard recipes a new data file holds.
const char* const kStandardTitles[] = {
    "Marinara Sauce",          "Balsamic Vinaigrette",    "Spaghetti Marinara",
    "Lemon Herb Chicken Breasts", "Lemon Garlic Salmon",  "Garlic Mashed Potatoes",
    "Honey Glazed Carrots",    "Chicken Noodle Soup",     "Garden Salad with Balsamic Vinaigrette",
    "Chocolate Chip Cookies",
};

class WholeTextsTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        menu = addMenu(ann, QDate::currentDate().addDays(2));
        // Each title as an entree and as a side dish, in every storage group.
        qint64 id = 100100;
        for (const char* title : kStandardTitles) {
            addRecipe({id, QString::fromUtf8(title), 2, 2, 10, 4});
            addMenuLine(menu, id, 3, 1);
            addMenuLine(menu, id, 3, 2);
            ++id;
        }
        addMenuLine(menu, 100001, 2, 1);
        addMenuLine(menu, 100003, 1, 1);
    }
    qint64 menu = 0;
};

QString plain(QString text)
{
    // An access key's "&" is not drawn; "&&" is one "&".
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// What of the visible page's texts is cut, one line each.
QStringList cutTexts(QWidget* window)
{
    QStringList cut;
    const auto visible = [window](QWidget* w) { return w->isVisibleTo(window) && w->window() == window; };
    for (QLabel* l : window->findChildren<QLabel*>()) {
        if (!visible(l) || l->text().isEmpty() || !l->pixmap().isNull())
            continue;
        const QRect r = l->contentsRect();
        const QFontMetrics fm(l->font());
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height())
                cut << "label " + l->objectName();
        } else if (fm.horizontalAdvance(plain(l->text())) > r.width() || fm.height() > r.height()) {
            cut << QStringLiteral("label %1 (%2 of %3 px)")
                       .arg(l->objectName())
                       .arg(r.width())
                       .arg(fm.horizontalAdvance(plain(l->text())));
        }
    }
    for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
        if (!visible(b) || b->text().isEmpty() || qobject_cast<QToolButton*>(b))
            continue;
        if (b->width() < b->sizeHint().width())
            cut << QStringLiteral("button %1 (%2 of %3 px)").arg(b->objectName()).arg(b->width()).arg(b->sizeHint().width());
    }
    for (QGroupBox* g : window->findChildren<QGroupBox*>()) {
        if (!visible(g))
            continue;
        QStyleOptionGroupBox opt;
        opt.initFrom(g);
        opt.text = g->title();
        opt.subControls = QStyle::SC_GroupBoxLabel;
        const QRect label = g->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, g);
        if (label.right() > g->width())
            cut << "group " + g->objectName();
    }
    for (QTabBar* bar : window->findChildren<QTabBar*>()) {
        if (!visible(bar))
            continue;
        const int space = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
        for (int i = 0; i < bar->count(); ++i) {
            const int needed = QFontMetrics(bar->font()).horizontalAdvance(plain(bar->tabText(i))) + space;
            if (bar->tabRect(i).width() < needed || bar->tabRect(i).right() > bar->width())
                cut << "tab " + plain(bar->tabText(i));
        }
    }
    for (QHeaderView* h : window->findChildren<QHeaderView*>()) {
        if (!visible(h) || h->orientation() != Qt::Horizontal)
            continue;
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c) && h->sectionSize(c) < h->sectionSizeHint(c)
                && !h->model()->headerData(c, Qt::Horizontal).toString().isEmpty())
                cut << QStringLiteral("heading %1 of %2").arg(h->model()->headerData(c, Qt::Horizontal).toString(),
                                                             h->parentWidget()->objectName());
    }
    return cut;
}

// The menu lines whose Recipe cell is cut.
QStringList cutLines(QTreeWidget* lv)
{
    QStringList cut;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lv->topLevelItem(i);
        const QRect cell = lv->visualItemRect(item);
        QStyleOptionViewItem opt;
        opt.initFrom(lv->viewport());
        opt.font = item->font(0);
        opt.text = item->text(0);
        opt.icon = item->icon(0);
        opt.decorationSize = lv->iconSize();
        opt.features = QStyleOptionViewItem::HasDisplay;
        if (!item->icon(0).isNull())
            opt.features |= QStyleOptionViewItem::HasDecoration;
        const int needed = lv->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), lv).width()
            + lv->indentation() * (lv->rootIsDecorated() ? 1 : 0);
        if (lv->header()->sectionSize(0) < needed || cell.isEmpty())
            cut << QStringLiteral("%1 (%2 of %3 px)").arg(item->text(0)).arg(lv->header()->sectionSize(0)).arg(needed);
    }
    return cut;
}

// The side bar's caption, written upwards from its foot: cut when the strip's
// picture is not as tall as the strip (it then stands centred, its foot cut
// off) or the caption is longer than the strip.
QStringList cutSideBar(QWidget* window, const QString& caption)
{
    auto* bar = window->findChild<QLabel*>(QStringLiteral("SideBar"));
    if (!bar)
        return {QStringLiteral("no side bar")};
    QFont font = bar->font();
    font.setBold(true);
    font.setPointSize(14);
    const int need = QFontMetrics(font).horizontalAdvance(caption) + 12;
    if (bar->pixmap().height() != bar->height() || need > bar->height())
        return {QStringLiteral("side bar \"%1\" (picture %2 px in %3 px, caption %4 px)")
                    .arg(caption)
                    .arg(bar->pixmap().height())
                    .arg(bar->height())
                    .arg(need)};
    return {};
}

// Date boxes too: each as wide as its dates need.
QStringList cutDateBoxes(QWidget* window)
{
    QStringList cut;
    for (QDateEdit* d : window->findChildren<QDateEdit*>())
        if (d->isVisibleTo(window) && d->width() < d->minimumSizeHint().width())
            cut << QStringLiteral("date box %1 (%2 of %3 px)").arg(d->objectName()).arg(d->width()).arg(d->minimumSizeHint().width());
    return cut;
}

TEST_F(WholeTextsTest, EveryTextAndMenuItemIsWholeAtTheOpeningAndSmallestSizes)
{
    frmMenu* w = openMenu(menu);
    QApplication::processEvents();
    auto* tabs = child<QTabWidget>(w, "sstMain");
    auto* planning = child<QTabWidget>(w, "sstPlanning");
    for (const bool smallest : {false, true}) {
        SCOPED_TRACE(smallest ? "smallest" : "opening");
        if (smallest) {
            w->resize(1, 1);
            QApplication::processEvents();
            EXPECT_EQ(w->size(), w->minimumSize());
        }
        for (int t = 0; t < tabs->count(); ++t) {
            tabs->setCurrentIndex(t);
            const int pages = t == 1 ? planning->count() : 1;
            for (int p = 0; p < pages; ++p) {
                if (t == 1)
                    planning->setCurrentIndex(p);
                QApplication::processEvents();
                SCOPED_TRACE(plain(tabs->tabText(t) + " " + (t == 1 ? planning->tabText(p) : QString())).toStdString());
                EXPECT_EQ(cutTexts(w), QStringList());
            }
        }
        EXPECT_EQ(cutSideBar(w, QStringLiteral("Menu Planning")), QStringList());
        for (const char* list : {"lvOverview", "ListView1"}) {
            tabs->setCurrentIndex(list == std::string("lvOverview") ? 0 : 1);
            QApplication::processEvents();
            EXPECT_EQ(cutLines(child<QTreeWidget>(w, list)), QStringList()) << list;
        }
    }
    w->setChanged(false);
}

// The menu list at its opening size and at its smallest, in locales whose
// dates and captions run long: every caption, button, date box and the side
// bar's caption whole, the window no smaller than its designed least size.
TEST_F(WholeTextsTest, TheMenuListIsWholeAtItsOpeningAndSmallestSizes)
{
    checkAtOpeningAndSmallestSizes(
        [] {
            auto* list = new frmMenuList;
            list->show();
            return list;
        },
        [](QWidget* list) {
            EXPECT_GE(list->minimumWidth(), 407);
            EXPECT_GE(list->minimumHeight(), 453);
            EXPECT_EQ(cutTexts(list) + cutDateBoxes(list), QStringList());
            EXPECT_EQ(captionfit::cutCaptions(list), QStringList());
            EXPECT_EQ(cutSideBar(list, QStringLiteral("Menus")), QStringList());
        },
        [](QWidget* list) { delete list; });
}

// The new-menu dialog's customer box shows a long name cut with "..." and
// whole as its tool tip; a short one whole.
TEST_F(WholeTextsTest, TheNewMenuDialogShowsALongCustomerNameWhole)
{
    const QString longName = QStringLiteral("Zweimal-Schwarzenbergerova, Annegretxyz");
    addCustomer(QStringLiteral("Annegretxyz"), QStringLiteral("Zweimal-Schwarzenbergerova"));
    QStringList cut;
    ui->modalHandlers[QStringLiteral("frmMenuNew")] = [&](QWidget* dlg) {
        auto* combo = child<QComboBox>(dlg, "Combo1");
        for (const QString& name : {QStringLiteral("Smith, Ann"), longName}) {
            combo->setCurrentIndex(combo->findText(name));
            EXPECT_EQ(combo->currentText(), name);
            QApplication::processEvents();
            cut << cutComboText(combo);
        }
        click(dlg, "cmdCancel");
    };
    frmMenu w;
    w.prepare(QStringLiteral("new"), 0, nullptr);
    EXPECT_EQ(cut, (QStringList{QString(), longName}));
}

} // namespace
