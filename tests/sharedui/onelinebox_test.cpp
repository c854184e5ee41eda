// Every one-line box of the program, made before or after the rule is
// installed, takes what the user puts in on one line; a multi-line box and a
// text the program sets keep their line breaks; a typing limit still holds.

#include "testenv.h"

#include "sharedui/typinglimit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

void paste(QWidget* box, const QString& clip)
{
    QApplication::clipboard()->setText(clip);
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

} // namespace

TEST(OneLineBox, TextPutInHasItsControlCharactersAsOneBlank)
{
    const struct {
        const char* before;
        int cursor;
        const char* clip;
        const char* after;
    } cases[] = {
        {"", 0, "Kohlrabi\n", "Kohlrabi"},
        {"", 0, "Line one\nLine two\r\nLine three", "Line one Line two Line three"},
        {"", 0, "\r\n\tA\t\tB\r", "A B"},
        {"ab", 1, "X\r\nY\n", "aX Y b"},
        {"a\nb", 3, "c", "a\nbc"},   // a stored break stays
    };
    keepBoxesOnOneLine();
    QWidget w;
    auto* box = new QLineEdit(&w);
    w.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clip);
        box->setText(c.before);
        EXPECT_EQ(box->text(), c.before);
        box->setCursorPosition(c.cursor);
        paste(box, c.clip);
        EXPECT_EQ(box->text(), c.after);
        EXPECT_TRUE(box->isModified());   // still the user's edit for the leaving checks
    }
}

TEST(OneLineBox, CellEditorsCombosAndLimitsFollowTheRuleAndMultiLineBoxesKeepBreaks)
{
    keepBoxesOnOneLine();
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* grid = new QTableWidget(1, 1);
    auto* combo = new QComboBox;
    combo->setEditable(true);
    auto* limited = new QLineEdit;
    limitTyping(limited, 5);
    auto* notes = new QPlainTextEdit;
    for (QWidget* c : {static_cast<QWidget*>(grid), static_cast<QWidget*>(combo), static_cast<QWidget*>(limited),
                       static_cast<QWidget*>(notes)})
        layout->addWidget(c);
    w.show();
    QApplication::processEvents();

    grid->setItem(0, 0, new QTableWidgetItem("old"));
    grid->editItem(grid->item(0, 0));
    QApplication::processEvents();
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    cell->selectAll();
    paste(cell, "new\r\ntext\n");
    EXPECT_EQ(cell->text(), "new text");

    paste(combo, "Farm\tStand\n");   // leaving the cell takes its text
    EXPECT_EQ(combo->currentText(), "Farm Stand");
    EXPECT_EQ(grid->item(0, 0)->text(), "new text");

    paste(limited, "ab\ncdefg");
    EXPECT_EQ(limited->text(), "ab cd");

    paste(notes, "line one\nline two");
    EXPECT_EQ(notes->toPlainText(), "line one\nline two");
}
