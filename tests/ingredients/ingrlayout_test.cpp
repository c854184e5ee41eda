// The ingredient editor at its one size: every label and button whole with
// every "could not be read" mark shown, and every number box wide enough for
// the widest figure it takes or the calorie calculation writes, in the font's
// widest digit.

#include "boxfit.h"
#include "ingrtest.h"

#include "platform/msgbox.h"
#include "sharedui/figurefit.h"

#include <QAction>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

namespace {

class IngrLayoutTest : public IngredientWindowTest {
protected:
    static QString shown(const QLabel* l) { return shown(l->text()); }
    static QString shown(QString text) { return text.remove(QLatin1Char('&')); }

    // Whether a label shows its text whole: on one line in its width, or,
    // when it wraps, each word in its width and every line in its height.
    static bool whole(const QLabel* l)
    {
        const QFontMetrics fm(l->font());
        const QRect area = l->contentsRect();
        if (!l->wordWrap())
            return fm.horizontalAdvance(shown(l)) <= area.width() && fm.height() <= area.height();
        for (const QString& word : shown(l).split(QLatin1Char(' ')))
            if (fm.horizontalAdvance(word) > area.width())
                return false;
        return fm.boundingRect(QRect(0, 0, area.width(), 10000), Qt::TextWordWrap, shown(l)).height() <= area.height();
    }
    static bool inside(const QWidget* w, const QWidget* window)
    {
        return window->rect().contains(QRect(w->mapTo(window, QPoint()), w->size()));
    }
};

} // namespace

TEST_F(IngrLayoutTest, EveryLabelAndButtonShowsWholeWithEveryMarkShown)
{
    const struct {
        const char* name;
        const char* unreadable;   // an UPDATE's SET
        int marks;
    } cases[] = {
        {"every value read", "Name=Name", 0},
        {"two values", "UnitQuantity='x', Carbo='y'", 2},
        {"every value", "UnitQuantity='x', Calories='x', TotalFat='x', SatFat='x', Cholesterol='x', Sodium='x', "
                        "Carbo='x', Fiber='x', Sugars='x', Protein='x', Alcohol='x', Calcium='x', Iron='x', "
                        "VitaminA='x', VitaminC='x', Cup_1='x', Small='x', Whole1GMet='x', Large='x', Grouping='x'",
         20},
        {"figures longer than typing lets in", "Sodium=12345678901, VitaminA=1234567890, Calories=123456.789", 0},
        {"long figures beside marks", "Sodium=12345678901, Calories=123456.789, Iron='x', Carbo='y'", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ingredient(100001, "kohlrabi");
        exec(QStringLiteral("UPDATE Ingredients SET %1 WHERE IngredientID=100001").arg(c.unreadable));
        frmIngrDetail* d = openEditor("edit", 100001);
        EXPECT_EQ(d->size(), QSize(589, 479));
        // Nothing is squeezed below what its layout needs.
        const QWidget* body = d->centralWidget();
        EXPECT_LE(body->minimumSizeHint().width(), body->width());
        EXPECT_LE(body->minimumSizeHint().height(), body->height());
        int marks = 0;
        for (const QLabel* l : d->findChildren<QLabel*>()) {
            if (!l->isVisibleTo(d))
                continue;
            if (l->objectName().endsWith(QLatin1String("Unread")))
                ++marks;
            EXPECT_TRUE(whole(l)) << l->objectName().toStdString() << " \"" << shown(l).toStdString() << "\" in "
                                  << l->width();
            EXPECT_TRUE(inside(l, d)) << l->objectName().toStdString();
        }
        EXPECT_EQ(marks, c.marks);
        for (const QGroupBox* g : d->findChildren<QGroupBox*>()) {
            const int title = g->fontMetrics().horizontalAdvance(g->title());
            EXPECT_GE(g->width(), qMax(g->minimumSizeHint().width(), title)) << g->objectName().toStdString();
            EXPECT_TRUE(inside(g, d)) << g->objectName().toStdString();
        }
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(d) || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            EXPECT_TRUE(inside(b, d)) << b->objectName().toStdString();
        }
        // Every menu title in the bar, none moved to its overflow button.
        const QMenuBar* bar = d->findChild<QMenuBar*>();
        ASSERT_TRUE(bar);
        for (QAction* menu : bar->actions()) {
            const QRect r = bar->actionGeometry(menu);
            EXPECT_TRUE(!r.isEmpty() && bar->rect().contains(r)) << shown(menu->text()).toStdString();
        }
        d->bDirty = false;
        delete d;
        settle();
        exec("DELETE FROM Ingredients");
    }
}

// The widest figure is as many of the widest digit as typing lets in; the
// calculation writes no more than the Calories box takes: to two decimals,
// and a figure longer than that is said and not written.
TEST_F(IngrLayoutTest, EveryNumberBoxShowsTheWidestFigureItTakesWhole)
{
    ingredient(100001, "kohlrabi");
    frmIngrDetail* d = openEditor("edit", 100001);
    for (QLineEdit* box : d->findChildren<QLineEdit*>()) {
        if (!box->objectName().startsWith(QLatin1String("txt")) || box->objectName().contains(QLatin1String("Name")))
            continue;
        SCOPED_TRACE(box->objectName().toStdString());
        type(d, box->objectName().toLatin1().constData(), QStringLiteral("12345678901234"));
        const qsizetype taken = box->text().size();
        EXPECT_GE(taken, 5);
        EXPECT_TRUE(boxfit::showsWhole(box, boxfit::widestDigits(box->font(), QString(taken, u'0'))));
        box->clear();
    }

    const struct {
        const char* fat;
        const char* carbo;
        const char* calories;   // as written; the earlier figure when refused
        bool refused;
    } sums[] = {
        {"2", "10", "58", false},
        {"0.333", "0.125", "3.5", false},        // 2.997 + 0.5
        {"1.111", "0", "10", false},             // 9.999
        {"99999", "0", "899991", false},
        {"99999999", "0", "899991", true},       // 899,999,991 is more than the box takes
        {"11111.11", "0", "99999.99", false},
        {"11111.12", "0", "99999.99", true},     // 100,000.08
    };
    for (const auto& s : sums) {
        SCOPED_TRACE(std::string(s.fat) + " " + s.carbo);
        ui->messages.clear();
        child<QLineEdit>(d, "txtCarbo")->setText(s.carbo);
        child<QLineEdit>(d, "txtTotalFat")->setText(s.fat);
        ui->msgAnswers = {vbOK};
        child<QPushButton>(d, "cmdRecalculate")->click();
        settle();
        EXPECT_EQ(child<QLineEdit>(d, "txtCalories")->text(), s.calories);
        EXPECT_EQ(ui->messages.size(), s.refused ? 1 : 0);
        if (s.refused)
            EXPECT_TRUE(ui->messages[0].prompt.contains("more than the Calories box takes"));
    }
    d->bDirty = false;
}

// A stored figure longer than typing lets in shows whole where the window's
// one size has room, else what fits and "…" with the whole figure as the tool
// tip, never a head that reads as a figure; the box holds the figure, and a
// save that did not touch it stores it as it was.
TEST_F(IngrLayoutTest, AStoredFigureLongerThanItsBoxIsNeverShownInPart)
{
    const struct {
        const char* column;
        QVariant value;
        const char* text;
    } cases[] = {
        {"Sodium", 12345678901.0, "12345678901"},
        {"VitaminA", 1234567890.0, "1234567890"},
        {"Calories", 123456.789, "123456.789"},
        {"Cholesterol", 98765432109.5, "98765432109.5"},
        {"Cup_1", 1234567.5, "1234567.5"},
        {"Iron", 12.5, "12.5"},   // within its box
    };
    ingredient(100001, "kohlrabi");
    for (const auto& c : cases)
        exec(QStringLiteral("UPDATE Ingredients SET %1=? WHERE IngredientID=100001").arg(c.column), {c.value});
    frmIngrDetail* d = openEditor("edit", 100001);
    QLineEdit* shownWhole = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        auto* box = child<QLineEdit>(d, ("txt" + std::string(c.column)).c_str());
        ASSERT_EQ(box->text(), c.text);
        const QString shown = figurefit::shownText(box);
        if (shown == box->text()) {
            EXPECT_TRUE(boxfit::showsWhole(box, shown)) << boxfit::textWidth(box);
            EXPECT_TRUE(box->toolTip().isEmpty());
            shownWhole = box;
        } else {
            EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
            EXPECT_TRUE(box->text().startsWith(shown.chopped(1))) << shown.toStdString();
            EXPECT_EQ(box->toolTip(), c.text);
        }
    }
    // Where the room allows, the longer figure is whole, not elided.
    EXPECT_EQ(figurefit::shownText(child<QLineEdit>(d, "txtSodium")), "12345678901");
    EXPECT_EQ(figurefit::shownText(child<QLineEdit>(d, "txtCalories")), "123456.789");

    type(d, "txtName", "kohlrabi, purple");
    child<QAction>(d, "mnuSave")->trigger();
    settle();
    EXPECT_TRUE(ui->messages.isEmpty());
    for (const auto& c : cases)
        EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM Ingredients WHERE IngredientID=100001").arg(c.column)).toDouble(),
                  c.value.toDouble())
            << c.column;
    EXPECT_TRUE(shownWhole);
}
