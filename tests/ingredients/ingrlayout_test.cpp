// The ingredient editor at its one size: every label and button whole with
// every "could not be read" mark shown, and every number box wide enough for
// the widest figure it takes or the calorie calculation writes, in the font's
// widest digit.

#include "boxfit.h"
#include "ingrtest.h"

#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

namespace {

class IngrLayoutTest : public IngredientWindowTest {
protected:
    static QString shown(const QLabel* l) { return l->text().remove(QLatin1Char('&')); }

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
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(d) || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            EXPECT_TRUE(inside(b, d)) << b->objectName().toStdString();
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
