// Service dates in the planner, the menu list and the new-menu dialog show
// the user's short date with a four-digit year, and a menu saved under any
// locale stores the same date.

#include "plannerfixture.h"
#include "menus/frmMenuList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class LocaleDatesTest : public PlannerTest {
protected:
    // Types a whole date into a date box from its first part, as after Tab.
    static QDate typeDate(QDateEdit* box, const char* typed)
    {
        box->setFocus(Qt::TabFocusReason);
        box->setCurrentSectionIndex(0);
        box->setSelectedSection(box->sectionAt(0));
        QTest::keyClicks(box, QString::fromLatin1(typed));
        return box->date();
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        PlannerTest::TearDown();
    }
    QLocale saved;
};

TEST_F(LocaleDatesTest, PlannerAndListShowTheShortDateWithAFourDigitYear)
{
    struct Case {
        QLocale locale;
        const char* service;   // 1 February 2027
        const char* earlier;   // 15 January 2027
        const char* latest;    // 31 December 3010
        const char* typed;     // 1 March 2027 as the user types it
    };
    const Case cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "2/1/2027", "1/15/2027", "12/31/3010", "3/1/2027"},
        {QLocale(QLocale::German, QLocale::Germany), "01.02.2027", "15.01.2027", "31.12.3010", "01.03.2027"},
    };
    const qint64 earlier = addMenu(ann, QDate(2027, 1, 15));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.service);
        QLocale::setDefault(c.locale);
        const qint64 m = addMenu(ann, QDate(2027, 2, 1));
        frmMenu* w = openMenu(m);
        EXPECT_EQ(child<QLineEdit>(w, "txtDate")->text(), c.service);
        EXPECT_EQ(child<QDateEdit>(w, "txtServiceDate")->text(), c.service);
        auto* exclude = child<QComboBox>(w, "comboExclude");
        EXPECT_NE(exclude->findText(c.earlier), -1);

        // Saved under this locale, the date is the same date.
        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("saved");
        click(w, "cmdOK");
        EXPECT_FALSE(w->bChanged);
        EXPECT_EQ(scalar("SELECT \"Date\" FROM Menus WHERE MenuID=?", {m}).toString(), "2027-02-01 00:00:00");
        EXPECT_EQ(typeDate(child<QDateEdit>(w, "txtServiceDate"), c.typed), QDate(2027, 3, 1));
        delete w;

        auto* list = new frmMenuList;
        list->show();
        click(list, "cmdReset");
        auto* rows = list->findChild<QTreeView*>("lvResults");
        const int row = listRowOf(rows, QStringLiteral("%1").arg(m, 4, 10, QLatin1Char('0')), 2);
        ASSERT_GE(row, 0);
        EXPECT_EQ(listText(rows, row, 0), c.service);
        EXPECT_EQ(listText(rows, listRowOf(rows, QStringLiteral("%1").arg(earlier, 4, 10, QLatin1Char('0')), 2), 0),
                  c.earlier);
        EXPECT_EQ(child<QDateEdit>(list, "txtDate1")->text(), c.latest);
        auto* range = child<QComboBox>(list, "comboServiceDate");
        range->setCurrentIndex(range->findText("Custom date range..."));
        EXPECT_EQ(typeDate(child<QDateEdit>(list, "txtDate2"), c.typed), QDate(2027, 3, 1));
        delete list;
    }
}

} // namespace
