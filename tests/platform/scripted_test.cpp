// The scripted backend that window tests answer message boxes and dialogs with.

#include "platform/backend.h"
#include "platform/dialogs.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/msgboxwindow.h"
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QMessageBox>
#include <QScreen>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The backend must make itself the active platform while it exists and hand that role back when it
// is destroyed.
TEST(ScriptedBackend, InstallsItselfForItsLifetime)
{
    {
        ScriptedBackend backend;
        EXPECT_EQ(&platform(), &backend);
    }
    // The inner scope has ended, so the destructor has run; dynamic_cast yields nullptr only if
    // the active platform is no longer any ScriptedBackend.
    EXPECT_EQ(dynamic_cast<ScriptedBackend*>(&platform()), nullptr);
}

TEST(ScriptedBackend, MsgBoxAnswersWithTheFirstButtonByDefault)
{
    // Each pair is the box's flags and the answer expected with nothing queued. Icon and
    // default-button flags never change it: vbYesNo | vbDefaultButton2 still answers vbYes, the
    // first button.
    const std::pair<int, int> cases[] = {
        {vbOKOnly, vbOK},
        {vbOKCancel | vbQuestion, vbOK},
        {vbAbortRetryIgnore | vbCritical, vbAbort},
        {vbYesNoCancel | vbDefaultButton3, vbYes},
        {vbYesNo | vbExclamation | vbDefaultButton2, vbYes},
        {vbRetryCancel, vbRetry},
    };
    ScriptedBackend backend;
    // The streamed flags name the failing case in the test output.
    for (const auto& [flags, answer] : cases)
        EXPECT_EQ(msgBox("Sure?", flags, "T"), answer) << "flags " << flags;
}

// As for the user: the box is a window of its own that takes the focus from
// the box typed in, and the focus comes back only through the event loop.
TEST(ScriptedBackend, MsgBoxIsAWindowThatTakesTheFocusUntilTheEventLoopGivesItBack)
{
    // The window stands in for the user's form; its line edit must hold the focus before the box
    // appears.
    ScriptedBackend backend;
    QWidget window;
    auto* typedIn = new QLineEdit(&window);
    new QVBoxLayout(&window);
    window.layout()->addWidget(typedIn);
    window.show();
    window.activateWindow();
    typedIn->setFocus();
    // Activation and focus only settle once the event loop runs, so the assertion below would fail
    // without this call.
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), typedIn);

    QStringList focusedWindows;
    // The connection uses the window as its context, so it is dropped when the window is destroyed
    // at the end of the test. It records the title of each window that gains the focus.
    QObject::connect(qApp, &QApplication::focusChanged, &window, [&](QWidget*, QWidget* now) {
        if (now)
            focusedWindows << now->window()->windowTitle();
    });
    backend.msgAnswers = {vbNo};
    EXPECT_EQ(msgBox("Save changes first?", vbYesNoCancel | vbQuestion, "Recipe"), vbNo);
    // The box's own title appearing here shows that a real window took the focus.
    EXPECT_TRUE(focusedWindows.contains("Recipe")) << focusedWindows.join(", ").toStdString();
    EXPECT_NE(QApplication::focusWidget(), typedIn);

    // Only this pass of the event loop gives the focus back to the line edit.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), typedIn);
}

TEST(ScriptedBackend, MsgBoxTakesQueuedAnswersInOrderAndRecordsEveryBox)
{
    ScriptedBackend backend;
    // kEnter answers with the box's default button, so the third box, which has vbDefaultButton2,
    // gets vbNo.
    backend.msgAnswers = {vbNo, vbCancel, ScriptedBackend::kEnter};

    EXPECT_EQ(msgBox("First?", vbYesNo | vbQuestion, "One"), vbNo);
    EXPECT_EQ(msgBox("Second?", vbYesNoCancel, "Two"), vbCancel);
    EXPECT_EQ(msgBox("Enter?", vbYesNo | vbDefaultButton2), vbNo);
    EXPECT_EQ(msgBox("Third?", vbYesNo), vbYes);   // queue empty

    // The box answered after the queue ran dry is recorded too, which makes four.
    ASSERT_EQ(backend.messages.size(), 4);
    EXPECT_EQ(backend.messages[0].prompt, "First?");
    EXPECT_EQ(backend.messages[0].flags, vbYesNo | vbQuestion);
    EXPECT_EQ(backend.messages[0].title, "One");
    EXPECT_EQ(backend.messages[3].title, "");
    // The first box has no default-button flag, so its default is its first button; the third
    // box's vbDefaultButton2 makes vbNo its default.
    EXPECT_EQ(backend.messages[0].defaultAnswer(), vbYes);
    EXPECT_EQ(backend.messages[2].defaultAnswer(), vbNo);
    EXPECT_TRUE(backend.msgAnswers.empty());
}

TEST(ScriptedBackend, InputBoxAndFileDialogsAnswerFromQueuesThenCancel)
{
    ScriptedBackend backend;
    // A null QVariant in the queue acts as Cancel.
    backend.inputAnswers = {QString("Soup"), QVariant()};
    backend.fileAnswers = {"/tmp/x.zle"};
    bool ok = false;

    EXPECT_EQ(inputBox("Name?", "T", "", &ok), "Soup");
    EXPECT_TRUE(ok);
    // A cancelled box returns "" with ok false, not its default "def"; an empty queue does the
    // same.
    EXPECT_EQ(inputBox("Again?", "T", "def", &ok), "");
    EXPECT_FALSE(ok);
    EXPECT_EQ(inputBox("Empty queue?", "T", "def", &ok), "");
    EXPECT_FALSE(ok);
    // Every prompt is recorded, the cancelled ones included.
    EXPECT_EQ(backend.inputPrompts, QStringList({"Name?", "Again?", "Empty queue?"}));

    EXPECT_EQ(saveFileDialog(nullptr, "Save Export As...", "", "Zestrel Export (*.zle)|*.zle"), "/tmp/x.zle");
    // With the file queue used up, the dialog cancels with "" but still records its title.
    EXPECT_EQ(openFileDialog(nullptr, "Open File...", "", ""), "");
    EXPECT_EQ(backend.fileTitles, QStringList({"Save Export As...", "Open File..."}));

    QFont f;
    // The font dialog has no answer queued and reports a cancel.
    EXPECT_FALSE(fontDialog(nullptr, f));
}

TEST(ScriptedBackend, SettingsKeepTheirSection)
{
    ScriptedBackend backend;
    // The value is kept under "Section/Key" in backend.settings, so the same key read from another
    // section falls back to its default.
    saveSetting("Settings", "MainMax", "False");
    EXPECT_EQ(getSetting("Settings", "MainMax", "True"), "False");
    EXPECT_EQ(getSetting("Other", "MainMax", "dflt"), "dflt");
    EXPECT_EQ(backend.settings.value("Settings/MainMax"), "False");
}

// A small modal window: a text box, an OK button and a count of close events.
class TestDialog : public QDialog {
public:
    TestDialog()
    {
        // Object names let modal handlers find the window and its children with findChild.
        setObjectName("frmTest");
        auto* layout = new QVBoxLayout(this);
        txtName = new QLineEdit(this);
        txtName->setObjectName("txtName");
        auto* ok = new QPushButton("OK", this);
        ok->setObjectName("cmdOK");
        // OK hides the dialog rather than closing it, so closeEvent never runs and closes stays 0.
        connect(ok, &QPushButton::clicked, this, [this] { bok = true; hide(); });
        layout->addWidget(txtName);
        layout->addWidget(ok);
    }
    QLineEdit* txtName;
    bool bok = false;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* e) override
    {
        ++closes;
        // Passing the event to the base class keeps the normal close handling, which
        // WA_DeleteOnClose relies on.
        QDialog::closeEvent(e);
    }
};

TEST(ScriptedBackend, ShowModalRunsTheHandlerOnTheShownWindow)
{
    ScriptedBackend backend;
    int calls = 0;
    // Handlers are keyed by the window's object name and run while the window is shown.
    backend.modalHandlers["frmTest"] = [&](QWidget* w) {
        ++calls;
        EXPECT_TRUE(w->isVisible());
        w->findChild<QLineEdit*>("txtName")->setText("Bread");
        w->findChild<QPushButton*>("cmdOK")->click();
    };
    TestDialog dlg;

    showModal(&dlg);

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(backend.modalsShown, QStringList({"frmTest"}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_TRUE(dlg.bok);
    EXPECT_EQ(dlg.txtName->text(), "Bread");
}

TEST(ScriptedBackend, ShowModalHidesAWindowTheHandlerLeftOpen)
{
    ScriptedBackend backend;
    QStringList seen;
    // The "*" handler serves frmOther here, which has no handler under its own name.
    backend.modalHandlers["*"] = [&](QWidget* w) { seen << w->objectName(); };
    TestDialog dlg;
    dlg.setObjectName("frmOther");

    showModal(&dlg);

    EXPECT_EQ(seen, QStringList({"frmOther"}));
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(dlg.bok);
    EXPECT_EQ(dlg.closes, 0);   // hidden, not closed: the caller reads its fields
}

// No handler is set, so showModal closes the window itself. The close counts once, but
// WA_DeleteOnClose only schedules the deletion.
TEST(ScriptedBackend, ShowModalClosesADeleteOnCloseWindowWithoutDeletingItAtOnce)
{
    ScriptedBackend backend;
    auto* dlg = new TestDialog;
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<TestDialog> guard(dlg);

    showModal(dlg);

    ASSERT_TRUE(guard);
    EXPECT_EQ(guard->closes, 1);
    EXPECT_FALSE(guard->isVisible());
    // Sending the deferred-delete events carries out the scheduled deletion, which nulls the
    // QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(guard);
}

} // namespace

namespace {

// A box's title stands whole in its title bar: the box is at least as wide as
// the title in the title bar's font and the bar's buttons, but never wider
// than the screen; a box its text makes wider keeps its width.
TEST(MsgBoxWindow, IsAsWideAsItsTitleWithinTheScreen)
{
    // The available geometry leaves out areas such as taskbars, so it is the widest a box can be.
    const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    struct Case {
        QString prompt;
        QString title;
        int least;   // 0: the title's width
    };
    // The prompt is two unbroken 60-letter words, so the box must be at least one word wide in the
    // application font.
    const QString longText = QString(60, QLatin1Char('x')) + QLatin1Char(' ') + QString(60, QLatin1Char('y'));
    const Case cases[] = {
        {"The data file was restored.", "Zestrel - Database Restore", 0},
        {"Import Successful.\r\rRecipes Imported: 3", "Import Successful", 0},
        {longText, "Zestrel", QFontMetrics(QApplication::font()).horizontalAdvance(QString(60, QLatin1Char('x')))},
        {"Done.", QString(400, QLatin1Char('W')), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title.left(30).toStdString());
        int width = 0;
        // The callback runs while the box is shown; answering it is what makes execMsgBoxWindow
        // return.
        execMsgBoxWindow(c.prompt, vbOKOnly, c.title, [&width](QMessageBox& box) {
            width = box.width();
            answerMsgBoxWindow(box, vbOK);
        });
        // The 120 pixels allow for the title bar's buttons. The 400-W title is wider than the
        // screen, so for that case the least width is the screen's width.
        const int least = c.least ? c.least : qMin(title.horizontalAdvance(c.title) + 120, screen);
        EXPECT_GE(width, least);
        EXPECT_LE(width, screen);
    }
}

} // namespace
