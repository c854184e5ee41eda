// The real backend's parts that run without a user: modal display offscreen,
// file filters and the addresses handed to the desktop.

#include "platform/realbackend.h"
#include "platform/msgbox.h"

#include "doubleclicks.h"
#include "waits.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

TEST(RealShowModal, ReturnsWhenADialogIsAccepted)
{
    RealBackend real;
    QDialog dlg;
    Qt::WindowModality during = Qt::NonModal;
    QTimer::singleShot(20, &dlg, [&] {
        // The modality is read while the dialog is shown, since it may differ before and after the
        // call.
        during = dlg.windowModality();
        dlg.accept();
    });
    // A fallback reject after five seconds ends the modal call if the accept never comes, and the
    // result check then fails.
    QTimer::singleShot(5000, &dlg, &QDialog::reject);   // stops a hang, fails the test

    real.showModal(&dlg, nullptr);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(during, Qt::ApplicationModal);
    EXPECT_FALSE(dlg.isVisible());
}

// A plain widget has no exec(), so the call must also return when the widget is hidden, closed
// with delete-on-close, or deleted outright. QPointer shows whether it still exists afterwards.
TEST(RealShowModal, ReturnsWhenAPlainWindowHidesOrIsDestroyed)
{
    RealBackend real;
    QWidget owner;
    {
        QWidget w;
        bool byTimer = false;
        QTimer::singleShot(20, &w, [&] { byTimer = true; w.hide(); });
        real.showModal(&w, &owner);
        EXPECT_TRUE(byTimer);
        EXPECT_FALSE(w.isVisible());
    }
    {
        auto* w = new QWidget;
        w->setAttribute(Qt::WA_DeleteOnClose);
        QPointer<QWidget> guard(w);
        QTimer::singleShot(20, w, [w] { w->close(); });
        real.showModal(w, nullptr);
        EXPECT_TRUE(!guard || !guard->isVisible());
        // Deletes the widget only if the close did not already delete it; deleting a null pointer
        // does nothing.
        delete guard.data();
    }
    {
        auto* w = new QWidget;
        QPointer<QWidget> guard(w);
        QTimer::singleShot(20, w, [w] { delete w; });
        real.showModal(w, nullptr);
        EXPECT_FALSE(guard);
    }
}

TEST(RealSaveDialog, ATypePickedAfterTheNameKeepsASuffixOfNoTypeOnOffer)
{
    QTemporaryDir dir;
    struct Case {
        const char* typed;
        const char* returned;
    };
    // Picking PDF after typing: Qt's swap of a type's suffix stays, a dotted name stays whole.
    for (const Case& c : {Case{"menu v2.1", "menu v2.1"}, Case{"Rechnung 18.12.2026", "Rechnung 18.12.2026"},
                          Case{"notes.txt", "notes.pdf"}, Case{"druck", "druck.pdf"}}) {
        SCOPED_TRACE(c.typed);
        QTimer::singleShot(50, [&] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
            auto* types = dlg->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_TRUE(name && types);
            name->clear();
            QTest::keyClicks(name, c.typed);
            types->setCurrentIndex(1);
            // setCurrentIndex alone does not emit the activated signals, which Qt sends only on a
            // user's pick, so they are sent here as a user's pick would send them.
            emit types->activated(1);
            emit types->textActivated(types->currentText());
            QTest::keyClick(name, Qt::Key_Return);   // Save
        });
        QTimer::singleShot(5000, [] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dlg->reject();
        });
        RealBackend real;
        // The type number looks one-based: 3 starts on Text, and picking combo index 1 (PDF) must
        // return 2.
        int type = 3;
        const QString file = real.saveFile(nullptr, "Export", dir.path(), "HTML|*.htm;*.html|PDF|*.pdf|Text|*.txt", &type);
        EXPECT_EQ(QFileInfo(file).fileName(), QString(c.returned));
        EXPECT_EQ(type, 2);
    }
}

// The second click of a double click that opened a file dialog lands in the
// dialog: it leaves the keyboard in the name box, so typing and Return save
// at once. A click after a double-click time acts as always.
TEST(RealSaveDialog, TheRestOfTheOpeningDoubleClickLeavesTheKeyboardInTheNameBox)
{
    QTemporaryDir dir;
    const struct {
        int after;   // ms from the first press, by the events' timestamps
        bool nameKeepsKeys;
    } cases[] = {{100, true}, {clicks::interval() + 50, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        RealBackend real;
        QWidget owner;
        auto* exportButton = new QPushButton("Export", &owner);
        exportButton->setGeometry(20, 20, 100, 30);
        QString file;
        QObject::connect(exportButton, &QPushButton::clicked, &owner, [&] {
            int type = 3;
            file = real.saveFile(&owner, "Export", dir.path(), "HTML|*.htm;*.html|PDF|*.pdf|Text|*.txt", &type);
        });
        owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner));
        const QPoint at = exportButton->mapToGlobal(exportButton->rect().center());
        const int t = clicks::freshTimestamp();
        QString focused;
        // Runs inside the modal loop that the button's click opens, since saveFile does not return
        // until the dialog closes.
        QTimer::singleShot(0, [&] {
            ASSERT_TRUE(waits::until([] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }));
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            auto* list = dlg->findChild<QAbstractItemView*>("listView");
            ASSERT_NE(list, nullptr);
            if (!list->isVisible())
                list = dlg->findChild<QAbstractItemView*>("treeView");
            // The dialog opened with its file list under the pointer.
            const QPoint inList(5, list->viewport()->height() - 5);
            // Moves the dialog so that the point near the list's bottom-left lies where the button
            // was pressed, as if the dialog had opened under the pointer.
            dlg->move(dlg->pos() + at - list->viewport()->mapToGlobal(inList));
            QApplication::processEvents();
            clicks::click(list->viewport(), t + c.after, inList);
            // Focus is recorded before typing. The typing goes straight to the name box, so the
            // saved name is "typed.txt" in both cases, and only the focus tells them apart.
            focused = dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString();
            auto* name = dlg->findChild<QLineEdit*>("fileNameEdit");
            QTest::keyClicks(name, "typed");
            QTest::keyClick(name, Qt::Key_Return);
        });
        QTimer::singleShot(20000, [] {
            if (auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dlg->reject();
        });
        clicks::click(exportButton, t);
        EXPECT_EQ(QFileInfo(file).fileName(), QString("typed.txt"));
        EXPECT_EQ(focused == "fileNameEdit", c.nameKeepsKeys) << focused.toStdString();
    }
}

// Enter and Space pressed as a box appears give its default button's answer.
TEST(RealMsgBox, EnterAndSpaceGiveTheDefaultButtonsAnswer)
{
    RealBackend real;
    struct Case {
        int flags;
        Qt::Key key;
        int answer;
    };
    // The Return or Space key goes to the box's focus widget, and the answer must equal
    // msgDefaultAnswer. With vbOKOnly there is no second button, so vbDefaultButton2 still gives
    // vbOK.
    const Case cases[] = {
        {vbYesNo | vbQuestion, Qt::Key_Return, vbYes},
        {vbYesNo | vbQuestion | vbDefaultButton2, Qt::Key_Return, vbNo},
        {vbYesNo | vbQuestion | vbDefaultButton2, Qt::Key_Space, vbNo},
        {vbYesNoCancel | vbDefaultButton3, Qt::Key_Space, vbCancel},
        {vbOKOnly | vbDefaultButton2, Qt::Key_Return, vbOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        EXPECT_EQ(msgDefaultAnswer(c.flags), c.answer);
        QTimer::singleShot(20, [&] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            QTest::keyClick(target, c.key);
        });
        EXPECT_EQ(real.msgBox("Add it anyway?", c.flags, "T"), c.answer);
    }
}

// Each box and dialog a command opens is the active window with the keyboard
// inside it, so that what is typed right after the command reaches it: the
// typing and Return below go wherever the keyboard is.
TEST(RealWindows, EveryBoxAndDialogTakesTheKeyboardAsItOpens)
{
    QTemporaryDir dir;
    RealBackend real;
    QWidget owner;
    owner.show();
    owner.activateWindow();
    // The owner is made active first, so each box has to take the keyboard from an active window
    // of the program.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));

    struct Case {
        const char* window;
        std::function<QString()> open;   // what the window gave back
        QString typed;
        QString answer;
    };
    const Case cases[] = {
        {"question", [&] { return QString::number(real.msgBox("Generate Shopping List?", vbYesNo | vbQuestion, "T")); },
         QString(), QString::number(vbYes)},
        {"input box", [&] {
             bool ok = false;
             return real.inputBox("Servings?", "T", QString(), &ok);
         },
         "12", "12"},
        {"save dialog", [&] { return QFileInfo(real.saveFile(&owner, "Export", dir.path(), "Text|*.txt", nullptr)).fileName(); },
         "menu", "menu.txt"},
        {"open dialog", [&] {
             // The file is created before the dialog opens, so typing its name and pressing Return
             // picks an existing file.
             QFile(dir.filePath("logo.jpg")).open(QIODevice::WriteOnly);
             return QFileInfo(real.openFile(&owner, "Logo", dir.path(), "JPEG|*.jpg")).fileName();
         },
         "logo.jpg", "logo.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        bool keyboardInside = false;
        QTimer::singleShot(0, [&] {
            QWidget* opened = nullptr;
            // Waits up to five seconds for a modal window that is active and holds the focus
            // widget inside itself.
            QTest::qWaitFor([&] {
                opened = QApplication::activeModalWidget();
                return opened && QApplication::activeWindow() == opened && QApplication::focusWidget()
                    && opened->isAncestorOf(QApplication::focusWidget());
            }, 5000);
            keyboardInside = opened && QApplication::activeWindow() == opened;
            // If the window never took the keyboard, it is closed so that the open call returns
            // instead of hanging, and keyboardInside stays false to fail the case.
            if (!keyboardInside) {
                if (opened)
                    opened->close();
                return;
            }
            QTest::keyClicks(QApplication::focusWidget(), c.typed);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(c.open(), c.answer);
        EXPECT_TRUE(keyboardInside);
    }
}

TEST(RealBackendHelpers, FileFiltersInTheOldFormAreConverted)
{
    // In the "|" form each description is paired with its patterns. A description that already
    // shows its pattern is kept as it is, a trailing "|" adds nothing, patterns joined by ";" are
    // listed in parentheses separated by spaces, and text already in the ";;" form passes through
    // unchanged.
    EXPECT_EQ(qtFileFilter("Zestrel Export (*.zle)|*.zle"), "Zestrel Export (*.zle)");
    EXPECT_EQ(qtFileFilter("JPEG Image (*.jpg)|*.jpg|"), "JPEG Image (*.jpg)");
    EXPECT_EQ(qtFileFilter("Pictures|*.jpg;*.gif|All Files (*.*)|*.*"), "Pictures (*.jpg *.gif);;All Files (*.*)");
    EXPECT_EQ(qtFileFilter("Text (*.txt);;All (*)"), "Text (*.txt);;All (*)");
}

TEST(RealBackendHelpers, OnlyWebMailAndFileAddressesAreOpened)
{
    for (const char* good : {"http://example.com/a?b=1", "HTTPS://example.com", "mailto:chef@example.com",
                             "file:///tmp/x.html", "www.example.com"})
        EXPECT_TRUE(shellUrl(good).isValid()) << good;
    for (const char* bad : {"", "   ", "javascript:alert(1)", "ftp://example.com", "smb://host/share"})
        EXPECT_FALSE(shellUrl(bad).isValid()) << bad;
}

} // namespace
