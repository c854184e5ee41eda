// Whole dates typed into a date box with their separators, in the user's form.

#include "sharedui/datetyping.h"

#include <QDateEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(DateTyping, AWholeDateIsReadAsTypedWithOrWithoutLeadingZeros)
{
    struct Case {
        const char* format;
        const char* typed;
        QDate date;
    };
    const Case cases[] = {
        {"M/d/yyyy", "3/1/2027", QDate(2027, 3, 1)},     {"M/d/yyyy", "03/01/2027", QDate(2027, 3, 1)},
        {"M/d/yyyy", "12/31/2027", QDate(2027, 12, 31)}, {"M/d/yyyy", "1/15/2027", QDate(2027, 1, 15)},
        {"dd.MM.yyyy", "1.3.2027", QDate(2027, 3, 1)},   {"dd.MM.yyyy", "01.03.2027", QDate(2027, 3, 1)},
        {"dd.MM.yyyy", "31.12.2027", QDate(2027, 12, 31)}, {"dd.MM.yyyy", "01032027", QDate(2027, 3, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        QDateEdit box;
        box.setDisplayFormat(QString::fromLatin1(c.format));
        box.setDateRange(QDate(1981, 1, 1), QDate(3010, 12, 31));
        box.setDate(QDate(2026, 12, 14));
        takeTypedDates(&box);
        box.show();
        box.setFocus(Qt::TabFocusReason);
        box.setCurrentSectionIndex(0);
        box.setSelectedSection(box.sectionAt(0));
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.date(), c.date);

        // The same over the whole text selected first (Ctrl+A), from any part.
        box.setDate(QDate(2026, 12, 14));
        box.setCurrentSectionIndex(box.sectionCount() - 1);
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.date().toString(Qt::ISODate), c.date.toString(Qt::ISODate)) << "after Ctrl+A";
    }
}

} // namespace
