// The recipe editor at its opening and its smallest size, in C and German:
// every caption, heading and label whole, no label over another control,
// every page fitting or scrolling, and the grid's Amount column showing every
// amount whole without scrolling sideways.

#include "recipetestenv.h"
#include "boxfit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>

namespace {

const QSize kOpening(720, 560);
const QSize kSmallest(646, 489);

class EditorLayoutTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addRecipe(100001, "Pancakes", 4);
        addLine(100001, 1, 0, "1", 42, "sifted", 1);
    }
    void TearDown() override
    {
        QLocale::setDefault(m_saved);
        RecipeEditorTest::TearDown();
    }
    void openAt(const QSize& size)
    {
        open("edit", 100001);
        editor->resize(size);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    void showTab(int index)
    {
        w<QTabWidget>("SSTab1")->setCurrentIndex(index);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    static QString shown(const QLabel* l) { return l->text().remove(QLatin1Char('&')); }
    // On one line in its width, or wrapped with every line in its height.
    static bool whole(const QLabel* l)
    {
        const QFontMetrics fm(l->font());
        const QRect area = l->contentsRect();
        if (!l->wordWrap())
            return fm.horizontalAdvance(shown(l)) <= area.width() && fm.height() <= area.height();
        return fm.boundingRect(QRect(0, 0, area.width(), 100000), Qt::TextWordWrap, shown(l)).height()
            <= area.height();
    }
    static QRect rectIn(const QWidget* w, const QWidget* in) { return QRect(w->mapTo(in, QPoint()), w->size()); }
    QLocale m_saved;
};

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

} // namespace

// Each page: its labels whole, none over another control, every control
// inside the page or its scroll area's content, no box below what it needs.
TEST_F(EditorLayoutTest, EveryPageFitsOrScrollsWithEveryLabelWhole)
{
    for (const QLocale& locale : kLocales) {
        QLocale::setDefault(locale);
        for (const QSize& size : {kOpening, kSmallest}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + std::to_string(size.width()));
            openAt(size);
            // The smallest size may be wider than asked: the nutrition page's columns set it.
            EXPECT_EQ(editor->size(), size.expandedTo(editor->minimumSize()));
            auto* tabs = w<QTabWidget>("SSTab1");
            // Every tab caption whole, none behind scroll arrows.
            QTabBar* bar = tabs->tabBar();
            for (int i = 0; i < bar->count(); ++i)
                EXPECT_TRUE(bar->rect().contains(bar->tabRect(i))) << i;
            for (int t = 0; t < tabs->count(); ++t) {
                SCOPED_TRACE(t);
                showTab(t);
                // Every caption of the window: labels whole, buttons at their size.
                for (const QLabel* l : editor->findChildren<QLabel*>())
                    if (l->isVisibleTo(editor) && !shown(l).isEmpty() && !l->objectName().startsWith("qt_"))
                        EXPECT_TRUE(whole(l)) << l->objectName().toStdString();
                for (const QAbstractButton* b : editor->findChildren<QAbstractButton*>())
                    if (b->isVisibleTo(editor) && !b->text().isEmpty() && !b->objectName().startsWith("qt_"))
                        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
                QWidget* page = tabs->widget(t);
                auto* scroll = page->findChild<QScrollArea*>();
                QWidget* content = scroll ? scroll->widget() : page;
                const QList<QWidget*> controls = content->findChildren<QWidget*>();
                for (QWidget* c : controls) {
                    if (!c->isVisibleTo(editor) || c->objectName().startsWith("qt_") || c->objectName().isEmpty())
                        continue;
                    // Not squeezed below what it needs, and inside what shows or scrolls.
                    // The grid's cell editors take their cell's height.
                    const bool cellEditor = c->parentWidget() == grid()->parentWidget()
                                            && QStringList{"txtAmount", "txtEOL", "txtPrep"}.contains(c->objectName());
                    if (!cellEditor && (qobject_cast<QLabel*>(c) || qobject_cast<QPlainTextEdit*>(c)
                                        || qobject_cast<QLineEdit*>(c) || qobject_cast<QAbstractButton*>(c)))
                        EXPECT_GE(c->height(), c->minimumHeight() > 0 ? c->minimumHeight() : c->minimumSizeHint().height())
                            << c->objectName().toStdString();
                    EXPECT_TRUE(content->rect().contains(rectIn(c, content))) << c->objectName().toStdString();
                    auto* label = qobject_cast<QLabel*>(c);
                    if (!label || shown(label).isEmpty())
                        continue;
                    EXPECT_TRUE(whole(label)) << label->objectName().toStdString() << " \"" << shown(label).toStdString()
                                              << "\" in " << label->width() << "x" << label->height();
                    // No label over a control beside it.
                    for (QWidget* other : controls) {
                        if (other == label || !other->isVisibleTo(editor) || other->isAncestorOf(label)
                            || label->isAncestorOf(other) || other->objectName().startsWith("qt_")
                            || other->objectName().isEmpty() || qobject_cast<QGroupBox*>(other))
                            continue;
                        EXPECT_FALSE(rectIn(label, content).intersects(rectIn(other, content)))
                            << label->objectName().toStdString() << " over " << other->objectName().toStdString();
                    }
                }
            }
            delete editor.data();
        }
    }
}

// No page scrolls sideways at the opening or the smallest size: a box or a
// caption beyond the page's right edge would be cut until scrolled to. The
// type and storage lists show their "no longer on file" mark whole.
TEST_F(EditorLayoutTest, NoPageScrollsSidewaysAndTheListMarksAreWhole)
{
    exec("UPDATE Recipes SET CategoryID=9, StorageID=7, ExMeats=1.125, DietPoints=12.375");
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::Spanish, QLocale::Spain)}) {
        QLocale::setDefault(locale);
        for (const QSize& size : {kOpening, kSmallest}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + std::to_string(size.width()));
            openAt(size);
            EXPECT_GE(editor->width(), editor->minimumWidth());
            auto* tabs = w<QTabWidget>("SSTab1");
            for (int t = 0; t < tabs->count(); ++t) {
                SCOPED_TRACE(t);
                showTab(t);
                for (const QScrollArea* area : tabs->widget(t)->findChildren<QScrollArea*>())
                    EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << area->objectName().toStdString();
            }
            for (const char* name : {"comboType", "comboStorage"}) {
                auto* list = w<QComboBox>(name);
                ASSERT_EQ(list->currentIndex(), -1);
                QStyleOptionComboBox opt;
                opt.initFrom(list);
                const QRect text = list->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, list);
                EXPECT_LE(QFontMetrics(list->font()).horizontalAdvance(list->placeholderText()), text.width()) << name;
            }
            editor->setRecordChanged(false);
            delete editor.data();
        }
    }
}

// "9999 15/16" whole at the opening size; a longer stored amount widens the
// column, the others giving way with their headings whole; no sideways
// scroll with the amount editor open on the first line.
TEST_F(EditorLayoutTest, TheAmountColumnShowsEveryAmountWholeWithoutScrollingSideways)
{
    const struct {
        const char* stored;
        const char* widest;
    } cases[] = {
        {"1", "9999 15/16"},
        {"1 15/16", "9999 15/16"},
        {"99999 32767/32767", "99999 32767/32767"},
    };
    for (const QLocale& locale : kLocales) {
        QLocale::setDefault(locale);
        for (const auto& c : cases) {
            for (const QSize& size : {kOpening, kSmallest}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + c.stored + " " + std::to_string(size.width()));
                exec("UPDATE RecipeIngredients SET TextAmount=?", {c.stored});
                openAt(size);
                QTableWidget* g = grid();
                const QString widest = boxfit::widestDigits(g->font(), c.widest);
                const QFontMetrics fm(g->font());
                EXPECT_EQ(cell(1, 0), c.stored);
                // The text and the cell's margins on either side.
                EXPECT_GE(g->columnWidth(0), fm.horizontalAdvance(widest) + 6);
                QHeaderView* h = g->horizontalHeader();
                int total = 0;
                for (int col = 0; col < 4; ++col) {
                    const int margin = g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
                    const QString heading = g->horizontalHeaderItem(col)->text();
                    EXPECT_GE(g->columnWidth(col), QFontMetrics(h->font()).horizontalAdvance(heading) + 2 * margin)
                        << col;
                    total += g->columnWidth(col);
                }
                EXPECT_LE(total, g->viewport()->width());

                clickCell(1, 0);
                QLineEdit* amount = box("txtAmount");
                ASSERT_EQ(focused(), amount);
                EXPECT_TRUE(boxfit::showsWhole(amount, widest)) << amount->width();
                EXPECT_EQ(g->horizontalScrollBar()->value(), 0);
                EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
                clickOn(box("txtTitle"));
                editor->setRecordChanged(false);
                delete editor.data();
            }
        }
    }
}
