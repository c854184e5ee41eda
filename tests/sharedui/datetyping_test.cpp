// Whole dates typed into a date box with their separators, in the user's form.

#include "sharedui/datetyping.h"

#include <QDateEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* format;
    const char* typed;
    QDate date;
};

// Types `c.typed` into a box showing 12/14/2026 in `c.format`; `selectAll`
// starts from the whole text selected, otherwise from its first part.
QDate typedDate(const Case& c, bool selectAll)
{
    QDateEdit box;
    box.setDisplayFormat(QString::fromLatin1(c.format));
    box.setDateRange(QDate(1981, 1, 1), QDate(3010, 12, 31));
    box.setDate(QDate(2026, 12, 14));
    takeTypedDates(&box);
    box.show();
    box.setFocus(Qt::TabFocusReason);
    if (selectAll) {
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    } else {
        box.setCurrentSectionIndex(0);
        box.setSelectedSection(box.sectionAt(0));
    }
    QTest::keyClicks(&box, QString::fromLatin1(c.typed));
    return box.date();
}

TEST(DateTyping, AWholeDateIsReadAsTypedWithOrWithoutLeadingZeros)
{
    const Case cases[] = {
        {"M/d/yyyy", "3/1/2027", QDate(2027, 3, 1)},     {"M/d/yyyy", "03/01/2027", QDate(2027, 3, 1)},
        {"M/d/yyyy", "12/31/2027", QDate(2027, 12, 31)}, {"M/d/yyyy", "1/15/2027", QDate(2027, 1, 15)},
        {"dd.MM.yyyy", "1.3.2027", QDate(2027, 3, 1)},   {"dd.MM.yyyy", "01.03.2027", QDate(2027, 3, 1)},
        {"dd.MM.yyyy", "31.12.2027", QDate(2027, 12, 31)}, {"dd.MM.yyyy", "01032027", QDate(2027, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        EXPECT_EQ(typedDate(c, false), c.date);
    }
}

// Ctrl+A, then the new date: the box kept its first part ("1/31/2027" gave
// 12/31/2027, "01.02.2027" gave 14.02.2027).
TEST(DateTyping, ADateTypedOverTheWholeSelectedTextReplacesIt)
{
    const Case cases[] = {
        {"M/d/yyyy", "1/1/2027", QDate(2027, 1, 1)},     {"M/d/yyyy", "1/31/2027", QDate(2027, 1, 31)},
        {"M/d/yyyy", "03/01/2027", QDate(2027, 3, 1)},   {"dd.MM.yyyy", "1.1.2027", QDate(2027, 1, 1)},
        {"dd.MM.yyyy", "01.02.2027", QDate(2027, 2, 1)}, {"dd.MM.yyyy", "31.1.2027", QDate(2027, 1, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        EXPECT_EQ(typedDate(c, true), c.date);
    }
}

} // namespace
