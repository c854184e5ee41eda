// A multi-line box keeps the line breaks and tabs the user puts in and has
// each run of other control characters as one blank, pasted or typed; a text
// the program gives it stays as stored.

#include "testenv.h"

#include "sharedui/multilinebox.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Puts the clip on the system clipboard and presses Ctrl+V in the focused box, then processes
// events so the pasted text has settled before the caller reads it.
void paste(QWidget* box, const QString& clip)
{
    QApplication::clipboard()->setText(clip);
    box->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
}

// Any widget that is not a QPlainTextEdit is taken as a QTextEdit, so callers pass only those two
// kinds.
QString plainText(QWidget* box)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        return plain->toPlainText();
    return static_cast<QTextEdit*>(box)->toPlainText();
}

// Gives the box its text through setPlainText, the path the program uses, not a paste or typing.
void setStored(QWidget* box, const QString& text)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(box))
        plain->setPlainText(text);
    else
        static_cast<QTextEdit*>(box)->setPlainText(text);
}

} // namespace

TEST(MultiLineBox, WhatIsPutInKeepsBreaksAndTabsAndHasOtherControlsAsOneBlank)
{
    keepMultiLineBoxesText();
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* plain = new QPlainTextEdit;
    auto* rich = new QTextEdit;
    layout->addWidget(plain);
    layout->addWidget(rich);
    // The boxes are shown and events processed so they can take focus and key clicks.
    w.show();
    QApplication::processEvents();

    // Each clip is pasted into an empty box; a lone "\r" and "\r\n" both come out as "\n", and
    // three controls in a row become one blank. The literal is split after "\x01" because a
    // following "c" would be read as part of the hex escape.
    const struct {
        const char* clip;
        const char* after;
    } cases[] = {
        {"Line one\nLine two", "Line one\nLine two"},   // as today
        {"Line two\abell\x01" "ctl", "Line two bell ctl"},
        {"a\tb\r\nc\rd", "a\tb\nc\nd"},
        {"\a\x01\x1b", " "},
        {"end\x7f\x01", "end "},
    };
    for (QWidget* box : {static_cast<QWidget*>(plain), static_cast<QWidget*>(rich)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(box->metaObject()->className()) + " " + c.clip);
            // Empties the box so no case pastes onto the text the one before left.
            setStored(box, QString());
            paste(box, QString::fromLatin1(c.clip));
            EXPECT_EQ(plainText(box), QString::fromLatin1(c.after));
        }

        // Typed through an input method, between stored text.
        setStored(box, "ab");
        box->setFocus(Qt::OtherFocusReason);
        // Home then Right puts the cursor between "a" and "b", so the committed "x\ay" lands there
        // with its bell as one blank.
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Right);
        QInputMethodEvent typed;
        typed.setCommitString(QStringLiteral("x\ay"));
        QApplication::sendEvent(box, &typed);
        EXPECT_EQ(plainText(box), "ax yb");

        // One undo takes back the paste with its cleaning.
        setStored(box, "keep");
        // Ctrl+End puts the cursor after "keep", so the paste appends.
        QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
        paste(box, QStringLiteral("\a!"));
        EXPECT_EQ(plainText(box), "keep !");
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(plainText(box), "keep");
    }
}

TEST(MultiLineBox, StoredTextIsGivenAsItIs)
{
    keepMultiLineBoxesText();
    QPlainTextEdit box;
    QTextEdit rich;
    box.show();
    rich.show();
    QApplication::processEvents();
    // setPlainText and setHtml are program text, so the bell and "\x01" are kept.
    box.setPlainText(QStringLiteral("stored\abell"));
    EXPECT_EQ(box.toPlainText(), "stored\abell");
    rich.setHtml(QStringLiteral("<p>stored\x01html</p>"));
    EXPECT_EQ(rich.toPlainText(), "stored\x01html");
    // Typing after it leaves the stored character as it is.
    box.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&box, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&box, "!");
    EXPECT_EQ(box.toPlainText(), "stored\abell!");
}

TEST(MultiLineBox, TextRule)
{
    // Unlike the paste cases, the rule leaves "\r\n" as it is; a run of controls at either end
    // still becomes one blank, as "\ax\a" gives " x ". "\x01" is split from "b" so the hex escape
    // stops.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain text", "plain text"},
        {"a\nb\r\nc\td", "a\nb\r\nc\td"},
        {"a\a\x01" "b", "a b"},
        {"\ax\a", " x "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(multiLineText(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}
